#include "apps/menu_wiring.h"

#include "hardcopy/plotter_menu.h"
#include "plot/screen_plot.h"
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
  actions[MainMenuItem::kDisplayData] = [](Vel72k& program, OpResult&) {
    DataListing(program, listing_mode::kDisplay);
  };
  actions[MainMenuItem::kPrintData] = [](Vel72k& program, OpResult&) {
    DataListing(program, listing_mode::kPrintOrFile);
  };
  return actions;
}

ProgramServices ProcessingServices() {
  ProgramServices services;
  services.dataListing = [](Vel72k& program, int listingMode) {
    DataListing(program, listingMode);
  };
  services.hpglPlot = [](Vel72k& program, int device, int& result) {
    result = device;  // 1 the LaserJet, 2 the plotter; the menu's answer comes back in it
    PlotterMenu(program, result);
  };
  return services;
}

}  // namespace vel
