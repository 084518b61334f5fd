#pragma once
// The places a plot run writes to: a plotter on a serial port, a printer
// port, an HPGL file (appended to) or a vector file (written whole).

#include <memory>
#include <string>

#include "hardcopy/hpgl_output.h"
#include "hardcopy/vector_file.h"
#include "platform/platform.h"

namespace vel {

/// The serial settings a plotter port is opened with: 9600 baud, space
/// parity, 7 data bits, 1 stop bit, RTS not raised, up to 65535 ms of
/// waiting for CTS on each output, DSR and carrier detect not checked.
inline constexpr const char* kPlotterSerialSettings = "9600,S,7,1,RS,CS65535,DS,CD";
/// How long the plotter may take to answer the buffer query.
inline constexpr int kBufferAnswerMs = 10000;

/// Opens "COM1:" .. "LPT2:" as the plot's device.
Result<std::unique_ptr<HpglOutput>> OpenPlotterPort(Platform& platform, const std::string& port,
                                                    int answerMs = kBufferAnswerMs);
/// Opens (creates when absent) an HPGL file; the stream is appended to it
/// whole when the output closes, so a failing disk leaves the file as it
/// was.
Result<std::unique_ptr<HpglOutput>> OpenHpglFile(Files& files, const std::string& name);
/// A vector file written whole when the output closes.
Result<std::unique_ptr<HpglOutput>> OpenVectorFile(Files& files, const std::string& name,
                                                   VectorFormat format);

}  // namespace vel
