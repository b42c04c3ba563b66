/*
 * Hands the command line to HostApp, whose result becomes the exit code.
 */
#include "host/HostApp.h"

int main(int argc, char** argv) { return host::HostApp().run(argc, argv); }
