// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A user's data as a load leaves it, made from the design's lists, for the windows' tests.

#include "model/launcher/user_data.h"

namespace tarvik::test {

inline model::UserData userDataOf(model::Lines categories, model::Lines catList,
                                  model::Lines butList, model::Lines appList,
                                  model::Lines imageIndexList) {
    model::UserData data;
    data.lists.Categories = std::move(categories);
    data.lists.CatList = std::move(catList);
    data.lists.ButList = std::move(butList);
    data.lists.AppList = std::move(appList);
    data.lists.ImageIndexList = std::move(imageIndexList);
    return data;
}

} // namespace tarvik::test
