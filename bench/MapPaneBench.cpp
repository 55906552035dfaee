// SPDX-License-Identifier: MIT
// How fast the map pane shows and draws, and how much memory it takes, in the
// main window on Qt's offscreen platform with the shipped catalogue and map:
//
//   map_pane_bench [FOLDER]
//
// FOLDER holds Linnad.dat, Maa.dat and Kaart.dat (by default the program's
// own folder, where the build puts them). It prints, in milliseconds: Kaart
// pressed until the window has painted with the pane, the map file read
// included; a repaint of the map with 40 dots; a repaint after a zoom, when
// the outlines are scaled anew; a search of 40 lines until the window has
// painted it, with the pane hidden and shown; and the resident memory before
// and after the pane shows (Linux).
// Set QT_SCALE_FACTOR=2 to measure a screen of twice the pixels.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Paths/Ini.h"
#include "PwMain/MapView.h"
#include "PwMain/PwMain.h"
#include "PwMain/StatusPanel.h"
#include "gui/Application.h"

using namespace pindora;

namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); 0 where there is none.
long StatusKb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ')[0].toLong();
    return 0;
}

struct Times {
    std::vector<double> ms;
    void Add(double t) { ms.push_back(t); }
    double Median() {
        std::ranges::sort(ms);
        return ms[ms.size() / 2];
    }
    double Max() { return *std::ranges::max_element(ms); }
};

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

template <typename T>
T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control named %s", name);
    return control;
}

// Types the query and runs its search at once, without the typing delay; the time until the
// search has ended, announcing its outcome, and the window has painted it.
double Search(TwMain& window, const QString& query) {
    auto* status = Control<TStatusPanel>(window, "pBar");
    bool ended = false;
    const QMetaObject::Connection end =
        QObject::connect(status, &TStatusPanel::announced, [&ended] { ended = true; });
    Control<QLineEdit>(window, "eFind")->setText(query);
    QElapsedTimer timer;
    timer.start();
    Control<QTimer>(window, "Tim")->start(0);
    while (!ended) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QObject::disconnect(end);
    return Ms(timer);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ToolkitArguments toolkit(argc, argv);
    TApplication application(toolkit);
    TApplication::SetTitle("Pindora");
    const QStringList arguments = QCoreApplication::arguments();
    const std::string folder =
        (arguments.size() > 1 ? arguments[1] : QCoreApplication::applicationDirPath())
            .toStdString() +
        '/';

    QTemporaryDir settings;
    TIniOptions inScratch;
    inScratch.folder = settings.path().toStdString();
    TIni ini("Tolvara.ini", "Pindora", inScratch);
    TwMain window({folder, ini, [](const QUrl&, const NotOpened&) {}});
    window.show();
    QCoreApplication::processEvents();
    const QString forty = QStringLiteral("küla");  // more than 40 lines: the list holds 40
    const QString some = QStringLiteral("mäeküla");
    Search(window, forty);

    Times hidden;
    for (int i = 0; i < 10; ++i) {
        hidden.Add(Search(window, some));
        hidden.Add(Search(window, forty));
    }
    const long rssBefore = StatusKb("VmRSS");
    const long peakBefore = StatusKb("VmHWM");

    // Kaart pressed: the map is read, the window widens and paints with the pane.
    QElapsedTimer timer;
    timer.start();
    Control<QAbstractButton>(window, "bMap")->click();
    window.repaint();
    const double firstPaint = Ms(timer);

    auto* view = Control<TMapView>(window, "vMap");
    Times repaint;
    for (int i = 0; i < 500; ++i) {
        timer.start();
        view->repaint();
        repaint.Add(Ms(timer));
    }
    const auto dots = view->DottedLines().size();

    Times zoomed;
    for (int i = 0; i < 100; ++i) {
        view->ZoomAt(QPointF(view->width() / 2.0, view->height() / 2.0), i % 2 ? 1 / 1.5 : 1.5);
        timer.start();
        view->repaint();
        zoomed.Add(Ms(timer));
    }

    Times shown;
    for (int i = 0; i < 10; ++i) {
        shown.Add(Search(window, some));
        shown.Add(Search(window, forty));
    }
    const long rssAfter = StatusKb("VmRSS");
    const long peakAfter = StatusKb("VmHWM");

    std::printf("device pixel ratio                     %.2f\n", view->devicePixelRatioF());
    std::printf("Kaart to the first paint, map read     %.2f ms\n", firstPaint);
    std::printf("repaint with %zu dots (median / max)   %.3f / %.3f ms\n", dots, repaint.Median(),
                repaint.Max());
    std::printf("repaint after a zoom (median / max)    %.3f / %.3f ms\n", zoomed.Median(),
                zoomed.Max());
    std::printf("search painted, pane hidden (median)   %.2f ms\n", hidden.Median());
    std::printf("search painted, pane shown (median)    %.2f ms\n", shown.Median());
    std::printf("resident memory before / after         %.1f / %.1f MB (+%.1f MB)\n",
                rssBefore / 1024.0, rssAfter / 1024.0, (rssAfter - rssBefore) / 1024.0);
    std::printf("peak resident memory before / after    %.1f / %.1f MB (+%.1f MB)\n",
                peakBefore / 1024.0, peakAfter / 1024.0, (peakAfter - peakBefore) / 1024.0);
    return 0;
}
