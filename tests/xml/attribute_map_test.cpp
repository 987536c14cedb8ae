/*
 * Pins down the order in which CAttributeMap yields its keys, since the attributes of a written
 * element follow it. Keys hash into 17 chains; iteration goes through the chains by number and
 * through each chain from the newest key to the oldest, and replacing a value moves nothing. The
 * later tests hold the faster ways of filling a map, with views, repeated keys and reuse after
 * RemoveAll, to the order that plain SetAt calls give a new map.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "xml/attribute_map.h"

namespace {

using Keys = std::vector<std::string>;

// Copies the keys into strings, so the result stays valid when the map is a temporary, as in the
// order tests.
Keys IterationOrder(const CAttributeMap& map) {
    Keys keys;
    for (const auto& entry : map) keys.emplace_back(entry.key);
    return keys;
}

CAttributeMap Insert(const Keys& keys) {
    CAttributeMap map;
    for (const std::string& key : keys) map.SetAt(key, "v");
    return map;
}

// Must stay above kOrders, which is built from it during start-up; objects in one source file are
// initialized from top to bottom.
const Keys kMapObjectKeys = {"dateSeen", "X", "Y", "W", "H", "z_order"};

// Takes the first list by value, so the shared constant is extended only in a copy.
Keys Concat(Keys first, const Keys& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The keys in the order they are set, and the order in which iteration must yield them.
struct OrderCase {
    const char* element;
    Keys insertion;
    Keys file;
};

// The order can be worked out by hand: W, X, H and Y have codes 87, 88, 72 and 89, which leave 2,
// 3, 4 and 4 when divided by 17. H and Y share a chain and H is set later, so the result is W, X,
// H, Y.
const OrderCase kOrders[] = {
    {"AUTHOR",
     {"serverId", "first_name", "second_name", "third_name", "age"},
     {"third_name", "first_name", "age", "second_name", "serverId"}},
    {"MAP", Concat(kMapObjectKeys, {"mapId", "mapName"}),
     {"mapName", "W", "X", "H", "Y", "dateSeen", "mapId", "z_order"}},
    {"PLACE", Concat(kMapObjectKeys, {"placeId", "placeName", "pictUrl", "serverPlaceId", "placeType", "placeLevel"}),
     {"pictUrl", "W", "serverPlaceId", "X", "H", "Y", "dateSeen", "placeType", "placeLevel", "placeName", "placeId",
      "z_order"}},
    {"WAY",
     Concat(kMapObjectKeys, {"wayId", "wayName", "beginPlaceId", "endPlaceId", "serverWayId", "wayType", "wayLevel",
                             "wayLong", "wayMetric"}),
     {"wayId", "W", "X", "wayLevel", "H", "Y", "endPlaceId", "wayMetric", "beginPlaceId", "dateSeen", "wayType",
      "serverWayId", "z_order", "wayLong", "wayName"}},
    {"PICTURE with a file", Concat(kMapObjectKeys, {"pictName", "fileUrl"}),
     {"pictName", "fileUrl", "W", "X", "H", "Y", "dateSeen", "z_order"}},
    {"PICTURE without a file", Concat(kMapObjectKeys, {"pictName"}),
     {"pictName", "W", "X", "H", "Y", "dateSeen", "z_order"}},
    {"ROUTE",
     {"routeId", "color", "routeName", "dateStart", "dateFinish"},
     {"dateStart", "routeName", "dateFinish", "routeId", "color"}},
    {"SECTION",
     {"startId", "endId", "wayId", "dateStart", "dateFinish"},
     {"wayId", "dateStart", "startId", "dateFinish", "endId"}},
};

class AttributeOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(AttributeOrder, FollowsFromInsertionOrder) {
    EXPECT_EQ(IterationOrder(Insert(GetParam().insertion)), GetParam().file) << GetParam().element;
}

// Test names may not hold spaces, so "PICTURE with a file" becomes "PICTURE_with_a_file". They
// must also be unique, which is why the two PICTURE cases have different labels.
INSTANTIATE_TEST_SUITE_P(Elements, AttributeOrder, testing::ValuesIn(kOrders), [](const auto& info) {
    std::string name = info.param.element;
    for (char& c : name) {
        if (c == ' ') c = '_';
    }
    return name;
});

// The hash starts at 0 and takes 33 times itself plus each character. For "age" that is 97, then
// 3304, then 109133, and 109133 modulo 17 is 10.
TEST(AttributeMap, BucketsOfTheAuthorKeys) {
    EXPECT_EQ(CAttributeMap::BucketOf("serverId"), 14u);
    EXPECT_EQ(CAttributeMap::BucketOf("first_name"), 9u);
    EXPECT_EQ(CAttributeMap::BucketOf("second_name"), 13u);
    EXPECT_EQ(CAttributeMap::BucketOf("third_name"), 9u);
    EXPECT_EQ(CAttributeMap::BucketOf("age"), 10u);
}

TEST(AttributeMap, BytesAboveAsciiHashAsNegative) {
    // 0xD0 as a signed byte is -48: 33 * 'a' - 48, not 33 * 'a' + 208.
    EXPECT_EQ(CAttributeMap::HashKey("a\xD0"), 33u * 'a' - 48u);
    // A zero byte adds nothing to a hash of 0, so these two different keys always collide.
    EXPECT_EQ(CAttributeMap::HashKey(""), 0u);
    EXPECT_EQ(CAttributeMap::HashKey(std::string(1, '\0')), 0u);
}

TEST(AttributeMap, ReplacingKeepsThePlaceAndNewKeysGoFirst) {
    // first_name and third_name share bucket 9.
    CAttributeMap map = Insert({"first_name", "third_name"});
    // Setting an existing key changes its value only; were it removed and added again, first_name
    // would move ahead of third_name.
    map.SetAt("first_name", "new");
    EXPECT_EQ(IterationOrder(map), (Keys{"third_name", "first_name"}));
    EXPECT_EQ(*map.Lookup("first_name"), "new");
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_EQ(map.Lookup("age"), nullptr);
}

TEST(AttributeMap, RemoveAllEmptiesEveryBucketAndCanBeRefilled) {
    CAttributeMap map = Insert({"serverId", "first_name", "second_name", "third_name", "age"});
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.Lookup("age"), nullptr);
    // Set in the opposite order to the first fill, so chain links left over from before RemoveAll
    // would show in the iteration.
    map.SetAt("third_name", "b");
    map.SetAt("first_name", "a");
    EXPECT_EQ(IterationOrder(map), (Keys{"first_name", "third_name"}));
    EXPECT_EQ(*map.Lookup("third_name"), "b");
}

// The keys share a chain and differ only in length, so a comparison that stops at a zero byte
// would merge them.
TEST(AttributeMap, KeysWithZeroBytesAndEmptyKeysAreDistinct) {
    CAttributeMap map;
    map.SetAt("", "empty");
    map.SetAt(std::string(1, '\0'), "zero");  // same hash, different key
    EXPECT_EQ(map.GetCount(), 2u);
    EXPECT_EQ(*map.Lookup(""), "empty");
    EXPECT_EQ(*map.Lookup(std::string(1, '\0')), "zero");
}

TEST(AttributeMap, CopiesOutliveTheirSourcesAndViewsBecomeCopiesWhenSet) {
    CAttributeMap map;
    std::string text = "key0=first";
    // Both views point into `text`: "key0" is its first four characters and "first" is what
    // follows the equals sign.
    map.SetViewHashed(std::string_view(text).substr(0, 4), CAttributeMap::HashKey("key0"),
                      std::string_view(text).substr(5));
    EXPECT_EQ(*map.Lookup("key0"), "first");
    map.SetAt(std::string("key0"), std::string("second"));
    // Enough keys to move the nodes, each set from a temporary.
    for (int i = 1; i < 100; ++i) map.SetAt("key" + std::to_string(i), "value" + std::to_string(i));
    // Overwrites the characters in place. Had the SetAt above left key0 as a view, its key would
    // now read "####" and the lookup would fail.
    text.assign(text.size(), '#');
    ASSERT_EQ(map.GetCount(), 100u);
    EXPECT_EQ(*map.Lookup("key0"), "second");
    for (int i = 1; i < 100; ++i) EXPECT_EQ(*map.Lookup("key" + std::to_string(i)), "value" + std::to_string(i));
    // An entry set from its own text.
    const CAttributeMap::Entry& first = *map.begin();
    // The expected texts are copied first, because the call below overwrites the entry that its
    // own arguments view.
    const std::string key(first.key);
    const std::string shorter(first.value.substr(1));
    map.SetAt(first.key, first.value.substr(1));
    EXPECT_EQ(*map.Lookup(key), shorter);
}

}  // namespace

namespace {

// Many keys, as a damaged or hostile start tag may hold: the order is still that of the
// 17 chains, replacing still keeps a key's place, and lookups find every key.
TEST(AttributeMap, ThousandsOfKeysKeepTheOrderOfTheChains) {
    Keys keys;
    // 7919 and 3000 have no common factor, so this yields each number below 3000 once, in
    // scattered order: 0, 1919, 838 and so on.
    for (int i = 0; i < 3000; ++i) keys.push_back("attr" + std::to_string(i * 7919 % 3000));
    CAttributeMap map;
    for (int round = 0; round < 2; ++round) {  // the second round refills a used map
        map.RemoveAll();
        for (const std::string& key : keys) map.SetAt(key, "first");
        for (std::size_t i = 0; i < keys.size(); i += 3) map.SetAt(keys[i], "again " + keys[i]);
        // A plain model of the map: a new key goes to the front of its chain. The replacements
        // above are left out of it because they must not affect the order.
        std::array<Keys, CAttributeMap::kBucketCount> chains;
        for (const std::string& key : keys) {
            Keys& chain = chains[CAttributeMap::BucketOf(key)];
            chain.insert(chain.begin(), key);
        }
        Keys expected;
        for (const Keys& chain : chains) expected.insert(expected.end(), chain.begin(), chain.end());
        ASSERT_EQ(map.GetCount(), keys.size());
        EXPECT_EQ(IterationOrder(map), expected);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string_view* value = map.Lookup(keys[i]);
            ASSERT_NE(value, nullptr) << keys[i];
            EXPECT_EQ(*value, i % 3 == 0 ? "again " + keys[i] : "first");
        }
        // The numbers end at 2999, so this key was never set.
        EXPECT_EQ(map.Lookup("attr3000"), nullptr);
    }
}

}  // namespace

namespace {

// Fills the map as the reader does: a key that RepeatedKey offers goes in through
// SetViewRepeated, any other through SetViewHashed. The texts live in `store`.
void FillAsReader(CAttributeMap& map, const Keys& keys, std::vector<std::string>& store) {
    // Starts a new fill, after which the map can offer the previous fill's keys one at a time.
    map.RemoveAll();
    for (const std::string& key : keys) {
        store.push_back(key);  // a new copy each fill, as each element has its own text
        // The map keeps views of this string, so `store` must not reallocate: moving a short
        // string moves its characters. Callers reserve enough room beforehand.
        const std::string_view text = store.back();
        if (map.RepeatedKey() == text) {
            map.SetViewRepeated(text, "r");
        } else {
            map.SetViewHashed(text, CAttributeMap::HashKey(text), "h");
        }
    }
}

// Keys of the first one's bucket, so that refills must get the chains right.
Keys SameBucket(std::size_t count) {
    // The first result is "k0" itself. Four keys give k0, k15, k26 and k37, all in bucket 9.
    Keys keys;
    for (int i = 0; keys.size() < count; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (CAttributeMap::BucketOf(key) == CAttributeMap::BucketOf("k0")) keys.push_back(key);
    }
    return keys;
}

}  // namespace

TEST(AttributeMap, RefillsWithRepeatedKeysComeOutAsFreshMaps) {
    const Keys bucket = SameBucket(4);
    // X and Y fall in buckets 3 and 4, ahead of bucket 9, so this fill must come out as X, Y, k26,
    // k15, k0.
    const Keys a = {bucket[0], "X", bucket[1], "Y", bucket[2]};
    Keys many;
    for (int i = 0; i < 70; ++i) many.push_back("key" + std::to_string(i));
    const std::vector<std::vector<Keys>> fillings = {
        {a, a, a},
        {a, {bucket[0], "X"}, a},                       // a shorter fill in between
        {a, {bucket[3]}, {bucket[3], "X", bucket[1], "Y", bucket[2]}},  // another first key
        {{bucket[0], bucket[1]}, {"X"}, {"X", bucket[1]}},  // a chain that an older fill left
        {{bucket[0], "X", bucket[0]}, {bucket[0], "X", bucket[0], bucket[1]}},  // a duplicate
        {a, {bucket[0], "Y", "X"}, a},                  // the same keys in another order
        {kMapObjectKeys, Concat(kMapObjectKeys, {"placeId"}), kMapObjectKeys},
        {many, many, Concat(many, {"more"})},           // beyond the index's threshold
    };
    for (const std::vector<Keys>& fills : fillings) {
        CAttributeMap map;
        CAttributeMap written;  // refilled as the writers do, emptied twice before each fill
        std::vector<std::string> store;
        store.reserve(1000);
        for (const Keys& keys : fills) {
            FillAsReader(map, keys, store);
            written.RemoveAll();
            written.RemoveAll();
            for (const std::string& key : keys) written.SetAt(key, "w" + key);
            // Never emptied and filled only through SetAt, so no earlier fill can influence the
            // order it gives.
            CAttributeMap fresh;
            for (const std::string& key : keys) fresh.SetAt(key, "v");
            EXPECT_EQ(IterationOrder(map), IterationOrder(fresh)) << keys.size() << " keys, first " << keys[0];
            EXPECT_EQ(IterationOrder(written), IterationOrder(fresh)) << keys.size() << " keys, first " << keys[0];
            for (const std::string& key : keys) {
                ASSERT_NE(written.Lookup(key), nullptr) << key;
                EXPECT_EQ(*written.Lookup(key), "w" + key);
            }
            for (const std::string& key : keys) EXPECT_NE(map.Lookup(key), nullptr) << key;
            // Keys of the other fills must not be found unless this fill has them too, or a reused
            // node would still be reachable.
            for (const Keys& other : fills) {
                for (const std::string& key : other) {
                    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                        EXPECT_EQ(map.Lookup(key), nullptr) << key;
                    }
                }
            }
        }
    }
}

TEST(AttributeMap, RepeatedKeysAreOfferedOnlyWhileTheFillRepeats) {
    CAttributeMap map;
    std::vector<std::string> store;
    store.reserve(16);
    FillAsReader(map, {"a", "b"}, store);
    EXPECT_EQ(map.RepeatedKey(), "");  // not since a RemoveAll
    // Emptying the map makes the fill a, b the one to repeat, so its first key is offered next.
    map.RemoveAll();
    EXPECT_EQ(map.RepeatedKey(), "a");
    // Differs from the offered "a", which ends the repetition for the rest of this fill.
    map.SetViewHashed("c", CAttributeMap::HashKey("c"), "x");
    EXPECT_EQ(map.RepeatedKey(), "");  // the fill went another way
    map.RemoveAll();
    map.SetAt("a=b", "x");  // a key with an equals sign is never what a name read runs up to
    map.RemoveAll();
    EXPECT_EQ(map.RepeatedKey(), "");
}
