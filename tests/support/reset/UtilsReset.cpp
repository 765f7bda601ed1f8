// Data files read as plain again, as before the start-up turns the scramble on.
#include "ProcessReset.h"

#include "utils/FileIOUtil.h"

namespace vela::test {
namespace {

const ResetStep step{ResetLayer::Utils, [] { FileIOUtil::m_bFileIsSecret = false; }};

}  // namespace
}  // namespace vela::test
