#include "apps/menu_wiring.h"

#include "gps/gps_merge_menu.h"
#include "hardcopy/plotter_menu.h"
#include "hardcopy/printer_plot_menu.h"
#include "plot/screen_plot.h"
#include "polycorder/convert_file.h"
#include "polycorder/copy_menus.h"
#include "polycorder/upload_to_polycorder.h"
#include "shell/shell_actions.h"
#include "textout/contour_file_writer.h"
#include "textout/data_listing.h"

namespace vel {

MenuActions ProcessingMenuActions() {
  MenuActions actions = ShellMenuActions();
  actions[MainMenuItem::kPlotData] = [](Vel72k& program, OpResult& result) {
    ScreenPlot(program, result);
  };
  actions[MainMenuItem::kContourFile] = [](Vel72k& program, OpResult& result) {
    ContourFileWriter(program, result);
  };
  actions[MainMenuItem::kGpsPositioning] = [](Vel72k& program, OpResult& result) {
    result = gpsMergeMenu(program);
  };
  actions[MainMenuItem::kDisplayData] = [](Vel72k& program, OpResult&) {
    DataListing(program, listing_mode::kDisplay);
  };
  actions[MainMenuItem::kPrintData] = [](Vel72k& program, OpResult&) {
    DataListing(program, listing_mode::kPrintOrFile);
  };
  actions[MainMenuItem::kConvertDlFiles] = [](Vel72k& program, OpResult&) {
    ConvertPolycorderFile(program, "", "");
  };
  actions[MainMenuItem::kCopyFromPolycorder] = [](Vel72k& program, OpResult& result) {
    CopyFromPolycorder(program, result);
  };
  actions[MainMenuItem::kLoadPolycorder] = [](Vel72k& program, OpResult&) {
    int model = 600;
    UploadToPolycorder(program, model);
  };
  actions[MainMenuItem::kPolycorderTest] = [](Vel72k& program, OpResult&) {
    PolycorderCommTest(program);
  };
  return actions;
}

ProgramServices ProcessingServices() {
  ProgramServices services;
  services.dataListing = [](Vel72k& program, int listingMode) {
    DataListing(program, listingMode);
  };
  services.dotMatrixPlot = [](Vel72k& program, int& result) { printerPlotMenu(program, result); };
  services.hpglPlot = [](Vel72k& program, int device, int& result) {
    result = device;  // 1 the LaserJet, 2 the plotter; the menu's answer comes back in it
    PlotterMenu(program, result);
  };
  return services;
}

}  // namespace vel
