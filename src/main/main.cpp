// SPDX-License-Identifier: MIT
// pindora: the desktop program. Looks up places in the catalogue as the user
// types.

#include "PwAbout/PwAbout.h"
#include "PwMain/PwMain.h"
#include "gui/Application.h"

int main(int argc, char** argv) {
    // The program reads no command line; the toolkit hears only its name.
    pindora::ToolkitArguments toolkit(argc, argv);
    pindora::TApplication application(toolkit);
    pindora::TApplication::SetTitle("Pindora");

    pindora::TwMain wMain;
    pindora::TwAbout wAbout;
    wMain.SetAbout(&wAbout);

    // Showing the window checks the catalogue files; a missing one closes it
    // again, and closing the main window ends the program.
    wMain.show();
    return pindora::TApplication::exec();
}
