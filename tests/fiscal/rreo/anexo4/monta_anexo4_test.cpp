#include "fiscal/rreo/anexo4/monta_anexo4.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;

namespace {

TEST(Anexo4Rules, Placeholder) {
    EXPECT_EQ(TDmMontaAnexo4::RetornaBIM("3"), "+Y.DOT_ALTER_1+Y.DOT_ALTER_2+Y.DOT_ALTER_3");
}

} // namespace
