#pragma once
#include <string>

#include "platform/core/describe.h"

namespace ta {

/// Something loaded from the assets folder once per process and shared by reference: data
/// records, sound clips, textures. Owned by the `AssetStore`.
class Asset : public Described {
public:
    /// The name it was loaded under, relative to the assets folder.
    const std::string& assetName() const { return assetName_; }
    /// Runs once a data record's fields are read: checks what spans several fields and throws
    /// FieldError with the pointer of the bad value.
    virtual void afterLoad() {}

private:
    friend class AssetStore;
    std::string assetName_;
};

}  // namespace ta
