// Every line of story dialogue, in campaign order. A level's opening and
// closing lines are contiguous slices; their keys read "talk-" + (index + 1) +
// "-" + levelIndex + "-open" or "-end".

#include "data/GameData.h"

namespace {

// Speaker portraits (sprite frames).
constexpr const char* kaelun = "dialog_role_kaelun.png";
constexpr const char* serkath = "dialog_role_serkath.png";
constexpr const char* nocta = "dialog_role_nocta.png";
constexpr const char* telvo = "dialog_role_telvo.png";
constexpr const char* ruvel = "dialog_role_ruvel.png";
constexpr const char* dolmir = "dialog_role_dolmir.png";

}  // namespace

constexpr std::array<_StoryInfo, kStoryCount> g_storyinfo = std::to_array<_StoryInfo>({
    // level 1 (1-1), opening
    {kaelun, "talk-1-1-open"},
    {kaelun, "talk-2-1-open"},
    {kaelun, "talk-3-1-open"},
    // level 3 (1-3), closing
    {kaelun, "talk-4-3-end"},
    {kaelun, "talk-5-3-end"},
    {kaelun, "talk-6-3-end"},
    // level 4 (2-1), opening
    {kaelun, "talk-7-4-open"},
    {serkath, "talk-8-4-open"},
    {kaelun, "talk-9-4-open"},
    {serkath, "talk-10-4-open"},
    // level 6 (2-3), closing
    {serkath, "talk-11-6-end"},
    {kaelun, "talk-12-6-end"},
    // level 7 (3-1), opening
    {nocta, "talk-13-7-open"},
    {kaelun, "talk-14-7-open"},
    {nocta, "talk-15-7-open"},
    {kaelun, "talk-16-7-open"},
    // level 9 (3-3), closing
    {kaelun, "talk-17-9-end"},
    // level 10 (4-1), opening
    {kaelun, "talk-18-10-open"},
    {telvo, "talk-19-10-open"},
    {kaelun, "talk-20-10-open"},
    {telvo, "talk-21-10-open"},
    {nocta, "talk-22-10-open"},
    // level 12 (4-3), closing
    {kaelun, "talk-23-12-end"},
    {telvo, "talk-24-12-end"},
    {kaelun, "talk-25-12-end"},
    {telvo, "talk-26-12-end"},
    {kaelun, "talk-27-12-end"},
    // level 13 (5-1), opening
    {serkath, "talk-28-13-open"},
    {kaelun, "talk-29-13-open"},
    {serkath, "talk-30-13-open"},
    {kaelun, "talk-31-13-open"},
    // level 15 (5-3), closing
    {kaelun, "talk-32-15-end"},
    {kaelun, "talk-33-15-end"},
    // level 16 (6-1), opening
    {kaelun, "talk-34-16-open"},
    {serkath, "talk-35-16-open"},
    {kaelun, "talk-36-16-open"},
    {serkath, "talk-37-16-open"},
    {kaelun, "talk-38-16-open"},
    // level 18 (6-3), closing
    {kaelun, "talk-39-18-end"},
    {kaelun, "talk-40-18-end"},
    // level 19 (7-1), opening
    {kaelun, "talk-41-19-open"},
    {kaelun, "talk-42-19-open"},
    // level 21 (7-3), closing
    {kaelun, "talk-43-21-end"},
    // level 22 (8-1), opening
    {serkath, "talk-44-22-open"},
    {kaelun, "talk-45-22-open"},
    {serkath, "talk-46-22-open"},
    {kaelun, "talk-47-22-open"},
    // level 22 (8-1), closing
    {serkath, "talk-48-22-end"},
    {kaelun, "talk-49-22-end"},
    // level 23 (9-1), opening
    {kaelun, "talk-50-23-open"},
    {kaelun, "talk-51-23-open"},
    // level 25 (9-3), closing
    {ruvel, "talk-52-25-end"},
    {kaelun, "talk-53-25-end"},
    {ruvel, "talk-54-25-end"},
    {kaelun, "talk-55-25-end"},
    // level 26 (10-1), opening
    {nocta, "talk-56-26-open"},
    {kaelun, "talk-57-26-open"},
    {nocta, "talk-58-26-open"},
    {kaelun, "talk-59-26-open"},
    // level 28 (10-3), closing
    {kaelun, "talk-60-28-end"},
    {nocta, "talk-61-28-end"},
    {kaelun, "talk-62-28-end"},
    {nocta, "talk-63-28-end"},
    {kaelun, "talk-64-28-end"},
    // level 29 (11-1), opening
    {kaelun, "talk-65-29-open"},
    {ruvel, "talk-66-29-open"},
    {kaelun, "talk-67-29-open"},
    {ruvel, "talk-68-29-open"},
    // level 31 (11-3), closing
    {kaelun, "talk-69-31-end"},
    // level 32 (12-1), opening
    {ruvel, "talk-70-32-open"},
    {kaelun, "talk-71-32-open"},
    {ruvel, "talk-72-32-open"},
    // level 32 (12-1), closing
    {kaelun, "talk-73-32-end"},
    {ruvel, "talk-74-32-end"},
    {kaelun, "talk-75-32-end"},
    {ruvel, "talk-76-32-end"},
    {kaelun, "talk-77-32-end"},
    // level 33 (13-1), opening
    {telvo, "talk-78-33-open"},
    {kaelun, "talk-79-33-open"},
    {telvo, "talk-80-33-open"},
    {kaelun, "talk-81-33-open"},
    // level 35 (13-3), closing
    {kaelun, "talk-82-35-end"},
    // level 36 (14-1), opening
    {nocta, "talk-83-36-open"},
    {kaelun, "talk-84-36-open"},
    {nocta, "talk-85-36-open"},
    {kaelun, "talk-86-36-open"},
    // level 38 (14-3), closing
    {nocta, "talk-87-38-end"},
    {kaelun, "talk-88-38-end"},
    // level 39 (15-1), opening
    {dolmir, "talk-89-39-open"},
    {kaelun, "talk-90-39-open"},
    {dolmir, "talk-91-39-open"},
    // level 39 (15-1), closing: played by the final boss's script, outside every level slice
    {kaelun, "talk-92-39-end"},
    {dolmir, "talk-93-39-end"},
    {kaelun, "talk-94-39-end"},
    {kaelun, "talk-95-39-end"},
    {dolmir, "talk-96-39-end"},
    {kaelun, "talk-97-39-end"},
    {kaelun, "talk-98-39-end"},
    {dolmir, "talk-99-39-end"},
    {kaelun, "talk-100-39-end"},
    {dolmir, "talk-101-39-end"},
    {kaelun, "talk-102-39-end"},
    {kaelun, "talk-103-39-end"},
    {dolmir, "talk-104-39-end"},
    {kaelun, "talk-105-39-end"},
});
