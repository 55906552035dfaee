// SPDX-License-Identifier: MIT
// pindora: the desktop program. Looks up places in the catalogue as the user
// types.

#include "Paths/Ini.h"
#include "PwAbout/PwAbout.h"
#include "PwMain/PwMain.h"
#include "gui/Application.h"
#include "gui/Links.h"
#include "os/Program.h"

int main(int argc, char** argv) {
    // The installer waits for the end of every run.
    const pindora::os::RunningMark running;
    // The program reads no command line; the toolkit hears only its name.
    pindora::ToolkitArguments toolkit(argc, argv);
    pindora::TApplication application(toolkit);
    pindora::TApplication::SetTitle("Pindora");

    // The settings file in the user's configuration folder, the catalogue
    // and the help page beside the program, links opened by the desktop.
    pindora::TIni ini = pindora::OpenIni(pindora::TApplication::Title());
    const pindora::LinkOpener openLink = pindora::DesktopLinkOpener(application);
    pindora::TwMain wMain({pindora::os::ProgramFolder(), ini, openLink});
    pindora::TwAbout wAbout(openLink);
    wMain.SetAbout(&wAbout);

    // Showing the window checks the catalogue files; a missing one closes it
    // again, and closing the main window ends the program.
    wMain.show();
    return pindora::TApplication::exec();
}
