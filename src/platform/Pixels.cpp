#include "platform/Pixels.hpp"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace platform {

namespace {

// The size of a huge page of the x86-64 and arm64 kernels.
constexpr size_t HugePage = size_t{2} << 20;

} // namespace

void Pixels::Release::operator()(uint32_t* data) const {
    if (bytes == 0) {
        delete[] data;
    } else {
        ::munmap(data, bytes);
    }
}

// The mapping of a large buffer is the buffer's alone (never memory the heap hands out again),
// and it goes back to the system with the buffer.
Pixels::Pixels(int32_t width, int32_t height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), data_(nullptr, Release{0}) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    const size_t bytes = count * sizeof(uint32_t);
    uint32_t* data = nullptr;
    size_t mapped = 0;
#ifdef MADV_HUGEPAGE
    if (bytes >= HugePage / 2) {
        const size_t length = (bytes + HugePage - 1) / HugePage * HugePage;
        // A huge page more than needed, so that an aligned start lies inside; the rest is
        // returned.
        void* area = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (area != MAP_FAILED) {
            auto* start = static_cast<unsigned char*>(area);
            auto* aligned = reinterpret_cast<unsigned char*>(
                (reinterpret_cast<uintptr_t>(start) + HugePage - 1) / HugePage * HugePage);
            if (aligned > start) {
                ::munmap(start, static_cast<size_t>(aligned - start));
            }
            const size_t tail = static_cast<size_t>(start + length + HugePage - (aligned + length));
            if (tail > 0) {
                ::munmap(aligned + length, tail);
            }
            ::madvise(aligned, length, MADV_HUGEPAGE); // only advice: else the pages are small
            data = reinterpret_cast<uint32_t*>(aligned);
            mapped = length;
        }
    }
#endif
    if (data == nullptr) {
        data = new (std::nothrow) uint32_t[std::max<size_t>(count, 1)];
    }
    if (data == nullptr) {
        width_ = height_ = 0;
        return;
    }
    data_ = std::unique_ptr<uint32_t[], Release>(data, Release{mapped});
    Fill(OpaquePixel(255, 255, 255));
}

void Pixels::Fill(uint32_t pixel) {
    if (IsNull()) {
        return;
    }
    std::fill(data_.get(), data_.get() + static_cast<size_t>(width_) * height_, pixel);
}

void Pixels::Fill(const Rect& rect, uint32_t pixel) {
    const Rect clipped = rect.Intersected(Bounds());
    for (int32_t y = clipped.Top; y <= clipped.Bottom(); ++y) {
        std::fill(Row(y) + clipped.Left, Row(y) + clipped.Right() + 1, pixel);
    }
}

Pixels Pixels::Copy(const Rect& rect) const {
    const Rect inside = rect.Intersected(Bounds());
    Pixels part(inside.Width, inside.Height);
    for (int32_t y = 0; y < inside.Height; ++y) {
        const uint32_t* from = Row(inside.Top + y) + inside.Left;
        std::copy(from, from + inside.Width, part.Row(y));
    }
    return part;
}

} // namespace platform
