// SPDX-License-Identifier: MIT
// Decoding pictures from the built-in resources: one background, a whole place's set, and
// every bitmap.
#include <benchmark/benchmark.h>

#include "platform/picture.h"
#include "platform/resources.h"

namespace {

plat::PicturePtr decode(const char* type, const char* name) {
    const plat::ResourceEntry* r = plat::findResource(type, name);
    return std::string(type) == "JPEG" ? plat::decodeJpeg({r->data, r->size}, name)
                                       : plat::decodeBmp({r->data, r->size}, name);
}

void BM_DecodeBackground(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(decode("JPEG", "BG003"));
}
BENCHMARK(BM_DecodeBackground)->Unit(benchmark::kMicrosecond);

// What showplace loads for place 7 (background, three people) plus an arrow's hover picture.
void BM_DecodePlaceSet(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(decode("JPEG", "BG007"));
        for (const char* p : {"PPL7", "PPL8", "PPL9", "MOVE_L_S"})
            benchmark::DoNotOptimize(decode("BITMAP", p));
    }
}
BENCHMARK(BM_DecodePlaceSet)->Unit(benchmark::kMicrosecond);

// Every built-in bitmap once: the icons, the object, the arrows and their hover pictures (an
// arrow's is decoded again on every mouse move over it).
void BM_DecodeBitmaps(benchmark::State& state) {
    static const char* kNames[] = {
        "PPL1",   "PPL2",   "PPL3",   "PPL4",   "PPL5",     "PPL6",     "PPL7",     "PPL8",
        "PPL9",   "PPL10",  "PPL11",  "PPL12",  "PPL13",    "PPL14",    "PPL15",    "OBJ1",
        "MOVE_U", "MOVE_D", "MOVE_L", "MOVE_R", "MOVE_U_S", "MOVE_D_S", "MOVE_L_S", "MOVE_R_S"};
    for (auto _ : state)
        for (const char* n : kNames) benchmark::DoNotOptimize(decode("BITMAP", n));
}
BENCHMARK(BM_DecodeBitmaps)->Unit(benchmark::kMicrosecond);

void BM_DecodeTitle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(decode("JPEG", "TITLE"));
}
BENCHMARK(BM_DecodeTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
