// SPDX-License-Identifier: MIT
// The search run over an in-memory catalogue against the plain model of the
// search: the same lines, the same files opened, the same final status.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FakeWindow.h"
#include "SearchModel.h"
#include "Sources.h"
#include "search/SearchRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pindora;
    FuzzedDataProvider input(data, size);
    test::ModelSearch s;
    s.caseSensitive = input.ConsumeBool();
    s.lossy = input.ConsumeBool();
    s.stopAtYield = input.ConsumeBool();
    const Scope scope = input.PickValueInArray({Scope::All, Scope::Towns, Scope::Rural});
    s.towns = scope != Scope::Rural;
    s.rural = scope != Scope::Towns;
    const std::size_t blockSize = input.ConsumeIntegralInRange<std::size_t>(1, 200);
    s.text = input.ConsumeRandomLengthString(40);
    s.townsFile = input.ConsumeRandomLengthString(4000);
    s.ruralFile = input.ConsumeRemainingBytesAsString();

    test::FakeWindow window;
    window.text = s.text;
    window.lossy = s.lossy;
    window.caseDown = s.caseSensitive;
    window.scope = scope;
    std::vector<std::string> opened;
    SearchRun run(window.Ports(), "/catalogue/", [&](const std::string& path) {
        const std::string name = path.substr(path.rfind('/') + 1);
        opened.push_back(name);
        const std::string& text = name == "Maa.dat" ? s.ruralFile : s.townsFile;
        return CatalogueReader(std::make_unique<test::MemorySource>(text), blockSize);
    });
    if (s.stopAtYield) window.atYield = {[&] { run.RequestStop(); }};
    run.GetData();

    const test::ModelResult expected = test::RunModel(s);
    if (window.lines != expected.lines || opened != expected.opened ||
        window.status != expected.status || window.busyCursors != 0 || run.Busy() ||
        run.StopSearch())
        std::abort();
    return 0;
}
