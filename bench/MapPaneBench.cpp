// SPDX-License-Identifier: MIT
// How fast the map pane shows and draws, and how much memory it takes, in the
// main window on Qt's offscreen platform with the shipped catalogue and map:
//
//   map_pane_bench [--large] [FOLDER] [--pictures OUT-FOLDER [--dark] QUERY...]
//
// FOLDER holds Linnad.dat, Maa.dat and Kaart.dat (by default the program's
// own folder, where the build puts them). It prints, in milliseconds: Kaart
// pressed until the window has painted with the pane, the map file read
// included; a repaint of the map with 40 dots; a repaint after a zoom, when
// the outlines are scaled anew; a repaint zoomed in until the settlements'
// borders and names show, still and while panning; a search of 40 lines until the window has
// painted it, with the pane hidden and shown; and the resident memory before
// and after the pane shows (Linux).
// Set QT_SCALE_FACTOR=2 to measure a screen of twice the pixels. With --large the
// window is 1000 by 640 (the map about 635 by 370) instead of its first size, on a screen
// large enough for it (QT_QPA_PLATFORM=offscreen:configfile=..., as below).
//
// With --pictures it measures nothing and instead saves the map as it shows after a search for
// each QUERY, and after six presses of + on the map, as PNG files in OUT-FOLDER
// (1.png, 1-zoomed.png, 2.png, ...), in a window of 1000 by 640, and prints what a screen reader
// hears of each: for looking at the map by eye, in a light or a dark theme and at any scale.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DarkTheme.h"
#include "Paths/Ini.h"
#include "PwMain/PwMain.h"
#include "PwMain/StatusPanel.h"
#include "gui/Application.h"
#include "mappane/MapView.h"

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

// The map after each query, and zoomed in with the keys, saved as pictures.
int SavePictures(TwMain& window, const QString& folder, QStringList queries) {
    if (!queries.isEmpty() && queries.front() == QStringLiteral("--dark")) {
        queries.removeFirst();
        QPalette dark = test::DarkPalette();
        dark.setColor(QPalette::ToolTipBase, dark.color(QPalette::Window));
        dark.setColor(QPalette::ToolTipText, dark.color(QPalette::WindowText));
        QApplication::setPalette(dark);
    }
    window.resize(1000, 640);
    Control<QAbstractButton>(window, "bMap")->click();
    QCoreApplication::processEvents();
    auto* view = Control<MapView>(window, "vMap");
    int n = 0;
    for (const QString& query : queries) {
        ++n;
        Search(window, query);
        const auto save = [&](const QString& name) {
            QCoreApplication::processEvents();
            const QString path = QStringLiteral("%1/%2.png").arg(folder, name);
            if (!view->grab().save(path)) qFatal("cannot save %s", qPrintable(path));
            std::printf("%s: %s\n", qPrintable(path), qPrintable(view->accessibleDescription()));
        };
        save(QString::number(n));
        view->setFocus();
        for (int i = 0; i < 6; ++i) QTest::keyClick(view, Qt::Key_Plus);
        save(QStringLiteral("%1-zoomed").arg(n));
    }
    return 0;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit is handed the program's name alone (ToolkitArguments): the arguments are read
    // here.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    ToolkitArguments toolkit(argc, argv);
    TApplication application(toolkit);
    TApplication::SetTitle("Pindora");
    const bool large = arguments.removeAll(QStringLiteral("--large")) > 0;
    const qsizetype pictures = arguments.indexOf(QStringLiteral("--pictures"));
    const bool given = arguments.size() > 1 && pictures != 1;
    const std::string folder =
        (given ? arguments[1] : QCoreApplication::applicationDirPath()).toStdString() + '/';

    QTemporaryDir settings;
    TIniOptions inScratch;
    inScratch.folder = settings.path().toStdString();
    TIni ini("Tolvara.ini", "Pindora", inScratch);
    TwMain window({folder, ini, [](const QUrl&, const NotOpened&) {}});
    window.show();
    QCoreApplication::processEvents();
    if (large) {
        window.resize(1000, 640);
        QCoreApplication::processEvents();
    }
    if (pictures > 0 && pictures + 1 < arguments.size())
        return SavePictures(window, arguments[pictures + 1], arguments.mid(pictures + 2));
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

    auto* view = Control<MapView>(window, "vMap");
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

    // Zoomed in with + on the selected place until the settlements' borders and names show: a
    // repaint there, and one after each step of a pan, when the borders near the view are
    // gathered anew now and then.
    view->ShowWhole();
    while (!view->Shown().settlements && view->Zoom() < 100) QTest::keyClick(view, Qt::Key_Plus);
    Times close;
    for (int i = 0; i < 200; ++i) {
        timer.start();
        view->repaint();
        close.Add(Ms(timer));
    }
    Times panned;
    for (int i = 0; i < 100; ++i) {
        view->Pan(QPointF(i % 20 < 10 ? 40 : -40, 0));
        timer.start();
        view->repaint();
        panned.Add(Ms(timer));
    }
    const auto closeLabels = view->Labels().size();
    view->ShowWhole();

    Times shown;
    for (int i = 0; i < 10; ++i) {
        shown.Add(Search(window, some));
        shown.Add(Search(window, forty));
    }
    const long rssAfter = StatusKb("VmRSS");
    const long peakAfter = StatusKb("VmHWM");

    std::printf("device pixel ratio                     %.2f\n", view->devicePixelRatioF());
    std::printf("map view                               %d x %d\n", view->width(), view->height());
    std::printf("Kaart to the first paint, map read     %.2f ms\n", firstPaint);
    std::printf("repaint with %zu dots (median / max)   %.3f / %.3f ms\n", dots, repaint.Median(),
                repaint.Max());
    std::printf("repaint after a zoom (median / max)    %.3f / %.3f ms\n", zoomed.Median(),
                zoomed.Max());
    std::printf("repaint close in, %zu names (median / max) %.3f / %.3f ms\n", closeLabels,
                close.Median(), close.Max());
    std::printf("repaint close in, panning (median / max) %.3f / %.3f ms\n", panned.Median(),
                panned.Max());
    std::printf("search painted, pane hidden (median)   %.2f ms\n", hidden.Median());
    std::printf("search painted, pane shown (median)    %.2f ms\n", shown.Median());
    std::printf("resident memory before / after         %.1f / %.1f MB (+%.1f MB)\n",
                rssBefore / 1024.0, rssAfter / 1024.0, (rssAfter - rssBefore) / 1024.0);
    std::printf("peak resident memory before / after    %.1f / %.1f MB (+%.1f MB)\n",
                peakBefore / 1024.0, peakAfter / 1024.0, (peakAfter - peakBefore) / 1024.0);
    return 0;
}
