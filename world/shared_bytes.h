#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Module {

// The bytes of a file, shared and never copied: by the model that reads them, the state of the
// file that notes them, and whoever keeps that state to compare a later read with.
class SharedBytes
{
public:
    SharedBytes() = default;
    explicit SharedBytes(std::string text)
    {
        auto owned = std::make_shared<const std::string>(std::move(text));
        size_ = owned->size();
        data_ = std::shared_ptr<const char>(owned, owned->data());
    }
    SharedBytes(std::shared_ptr<const char> data, std::size_t size)
        : data_(std::move(data))
        , size_(size)
    {}

    std::string_view view() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }

    // The same bytes, wherever they are held.
    bool operator==(const SharedBytes &other) const { return view() == other.view(); }

private:
    std::shared_ptr<const char> data_;
    std::size_t size_ = 0;
};

} // namespace Module
