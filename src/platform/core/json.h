#pragma once
#include <nlohmann/json.hpp>

namespace ta {
using Json = nlohmann::json;
}
