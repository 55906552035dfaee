// SPDX-License-Identifier: MIT
// make-pictures: draws Pindora's toolbar pictures and program icon into a folder.
//
// Every picture is drawn by the files in pictures/, pixel by pixel or from small procedural
// scenes: the toolbar pictures as uncompressed Windows BMP files and again, finer, as PNG files;
// the program icon as a classic ICO, and at every size of the desktop's icon theme as PNG files
// and in one ICO for the window program on Windows, with the small sizes in another for the
// console program. The drawings use fixed-seed random generators, so a run
// draws the same pixels every time; the PNG files come out byte for byte the same with the same
// version of zlib.
//
//   make-pictures res/

#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "pictures/Files.h"
#include "pictures/Icons.h"
#include "pictures/Palette.h"
#include "pictures/Toolbar.h"

using namespace pictures;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);

        WriteBmp(dir / "copy.bmp", ToVga16(CopyPicture()), 4);
        WriteBmp(dir / "case.bmp", ToVga16(CasePicture()), 4);
        WriteBmp(dir / "all.bmp", ToPalette256(AllPicture(), {0, 255, 255}), 8);
        const Rgb townKey{127, 95, 85}, ruralKey{42, 95, 170};
        WriteBmp(dir / "towns.bmp", ToPalette256(TownsPicture(townKey), townKey), 8);
        WriteBmp(dir / "rural.bmp", ToPalette256(RuralPicture(ruralKey), ruralKey), 8);
        WriteBmp(dir / "help.bmp", ToPalette256(HelpPicture(), {192, 220, 192}), 8);
        WriteBmp(dir / "info.bmp", ToPalette256(InfoPicture(), {192, 220, 192}), 8);
        const Rgb mapKey{255, 0, 255};
        WriteBmp(dir / "map.bmp", ToPalette256(MapPicture(mapKey), mapKey), 8);

        // The same pictures for finer screens: name@1.25x.png, name@1.5x.png, name@2x.png.
        const Image copy = CopyPicture(), towns = TownsPicture(townKey),
                    rural = RuralPicture(ruralKey);
        const struct {
            const char* name;
            int w, h;
            Shape shape;
        } finer[] = {
            {"copy", 15, 13, Cells(copy, kLightGrey)},
            {"case", 16, 16, CaseGlyph},
            {"all", 24, 24, GlobeAt},
            {"towns", 24, 24, Photo(towns, townKey)},
            {"rural", 24, 24, Photo(rural, ruralKey)},
            {"help", 24, 24, HelpGlyph},
            {"info", 24, 24, InfoGlyph},
            {"map", 24, 24, MapAt},
        };
        for (const auto& picture : finer)
            for (const auto& [ratio, suffix] :
                 {std::pair{1.25, "@1.25x.png"}, {1.5, "@1.5x.png"}, {2.0, "@2x.png"}})
                WritePng(dir / (std::string(picture.name) + suffix),
                         DrawAt(picture.w, picture.h, ratio, picture.shape));

        Image icon(32, 32, kBlack);
        std::vector<bool> clear;
        DrawIcon(icon, clear);
        WriteIco(dir / "pindora.ico", ToVga16(icon), clear);

        // The desktop's icon theme: one picture per size, in the theme's own folder names; the
        // same drawings in one icon file, compiled into pindora.exe, and the small ones in
        // another, compiled into the console program pindora-search.exe.
        std::vector<RgbaImage> sizes, consoleSizes;
        for (const int size : {PINDORA_ICON_SIZES}) {
            sizes.push_back(DesktopIcon(size));
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            std::filesystem::create_directories(dir / "icons" / name);
            WritePng(dir / "icons" / name / "pindora.png", sizes.back());
        }
        for (const int size : {PINDORA_CONSOLE_ICON_SIZES})
            consoleSizes.push_back(DesktopIcon(size));
        std::filesystem::create_directories(dir / "windows");
        WriteIcoSizes(dir / "windows" / "pindora.ico", sizes);
        WriteIcoSizes(dir / "windows" / "pindora-search.ico", consoleSizes);
    } catch (const std::exception& e) {
        std::cerr << "make-pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
