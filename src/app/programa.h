#pragma once

// The program's main block, apart from main() so that a test program can run
// it whole: the application, the main window, the message loop. Answers the
// program's exit status.
namespace zuvera::app {

int ExecutaPrograma(int argc, char** argv);

} // namespace zuvera::app
