// Decoding pictures from the built-in resources: one background, and a whole place's set.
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
        for (const char* p : {"PPL7", "PPL8", "PPL9", "MOVE_L_S"}) benchmark::DoNotOptimize(decode("BITMAP", p));
    }
}
BENCHMARK(BM_DecodePlaceSet)->Unit(benchmark::kMicrosecond);

void BM_DecodeTitle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(decode("JPEG", "TITLE"));
}
BENCHMARK(BM_DecodeTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
