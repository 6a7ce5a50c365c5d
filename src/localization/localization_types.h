#pragma once

namespace ta {

/// Registers the language manager, the labels asset and every localized component.
void registerLocalizationTypes();

}  // namespace ta
