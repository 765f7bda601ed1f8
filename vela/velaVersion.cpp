#include "velaVersion.h"

namespace vela {

const char* velaVersion()
{
    return "Vela 2.2.6";
}

}  // namespace vela
