/*
 * splitLayerEntries cuts a layer list into entries that start at the |%|1& marker. It drops
 * leading text and entries under other markers but keeps empty entries.
 */
#include <gmock/gmock.h>

#include "overlay/layer_list.h"

using vexa::overlay::splitLayerEntries;

TEST(LayerList, EntriesFollowTheirMarkersInTextOrder)
{
    EXPECT_EQ(splitLayerEntries("|%|1&a,b|c|%|1&第二|%|1&x=1"),
              QStringList({"|%|1&a,b|c", "|%|1&第二", "|%|1&x=1"}));
    EXPECT_EQ(splitLayerEntries("noise|%|2&other|%|1&kept"), QStringList({"|%|1&kept"}));
    EXPECT_TRUE(splitLayerEntries("").isEmpty());
    EXPECT_TRUE(splitLayerEntries("|%|").isEmpty());
    EXPECT_EQ(splitLayerEntries("|%|1&"), QStringList({"|%|1&"}));
}
