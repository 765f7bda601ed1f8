#pragma once

namespace pb {
class TaskItemDef;
}

// Where a task's go button leads: the feature its accomplish condition
// names, a view opened by its route, a notice or a scene of its own.
// Answers false when the panel is to stay open (a locked story section,
// whose alert has been shown); every other condition closes the panel,
// also one that only shows why its mode is not open yet. Main thread only.
bool goToTaskFeature(const pb::TaskItemDef& row);
