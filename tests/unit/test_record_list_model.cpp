/*
 * Replaces the contents of a record list model and checks both the rows it ends with and the
 * signals it sent on the way. Small builders turn ids into tracks, and a parameterised test runs
 * one table of before and after lists against expected signal counts. Each test fills the model
 * first and attaches its spies afterwards, so the counts cover the second replace alone. The
 * separate tests at the end deal with a long list, with records compared by value and with the
 * role that hands out a whole record.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include "controller/record_list_model.h"

namespace velmora {
namespace {

Track track(const QString& id, const QString& title = QStringLiteral("t")) {
    return Track(TrackFields{.id = id, .title = title});
}

QList<Track> tracks(const QStringList& ids) {
    QList<Track> list;
    for (const QString& id : ids) list.append(track(id));
    return list;
}

// Works for a model of Track: value<Track>() on another record type would not yield that record's
// id.
QStringList idsOf(const RecordListModel& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) ids.append(model.get(row).value<Track>().id());
    return ids;
}

// Records the model's reports while it is replaced.
struct Reports {
    // Spies count from construction on, so build this after the starting rows are in place. A
    // count is the number of signals, not of rows.
    explicit Reports(RecordListModel& model)
        : changed(&model, &QAbstractItemModel::dataChanged),
          inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          moved(&model, &QAbstractItemModel::rowsMoved),
          reset(&model, &QAbstractItemModel::modelReset) {}
    QSignalSpy changed, inserted, removed, moved, reset;
};

struct ReplaceCase {
    const char* name;
    QStringList before;
    // An id ending in "*" stands for the same id without the star, with a newly built record in
    // place of the old one.
    QStringList after;
    // Removed neighbours share one report, so a,b,c,d to a,d gives one, while a and c removed
    // apart give two. Inserted rows are expected one by one: filling an empty list with a and b
    // gives two.
    int changed, inserted, removed, moved, reset;
};

class RecordListReplace : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RecordListReplace, ReportsOnlyWhatDiffersAndEndsWithTheNewList) {
    const ReplaceCase& c = GetParam();
    RecordList<Track> model;
    // Listens to the model's signals and ends the run with qFatal if they contradict its rows, so
    // a wrong begin/end pair shows up even when the final list is right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<Track> before = tracks(c.before);
    model.replace(before);

    // Rows whose id is in both lists keep their record (a repeated id its next
    // occurrence), unless the id is marked as rebuilt ("*").
    QList<Track> after;
    // Marks old rows already taken. For a,b,a to a,a,b the new rows take old rows 0, 2 and 1, so
    // the second "a" is not matched to row 0 again.
    QList<bool> used(before.size(), false);
    for (const QString& id : c.after) {
        const QString plain = QString(id).remove(QLatin1Char('*'));
        qsizetype old = 0;
        while (old < before.size() && (used.at(old) || before.at(old).id() != plain)) ++old;
        // The bounds test has to come first, because old equals the size when no free row has the
        // id. A starred id leaves its old row unmarked.
        const bool kept = old < before.size() && !id.endsWith(QLatin1Char('*'));
        if (kept) used[old] = true;
        after.append(kept ? before.at(old) : track(plain, QStringLiteral("new")));
    }
    Reports reports(model);
    model.replace(after);

    QStringList expected;
    for (const Track& t : after) expected.append(t.id());
    EXPECT_EQ(idsOf(model), expected);
    // Ids alone would not reveal a stale record. A rebuilt one has the title "new" where tracks()
    // gave "t".
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.get(row).value<Track>().title(), after.at(row).title()) << "row " << row;
    EXPECT_EQ(reports.changed.count(), c.changed);
    EXPECT_EQ(reports.inserted.count(), c.inserted);
    EXPECT_EQ(reports.removed.count(), c.removed);
    EXPECT_EQ(reports.moved.count(), c.moved);
    EXPECT_EQ(reports.reset.count(), c.reset);
}

QStringList numbered(const QString& prefix, int count) {
    QStringList ids;
    for (int i = 0; i < count; ++i) ids.append(prefix + QString::number(i));
    return ids;
}

// The numbers after the two lists are changed, inserted, removed, moved and reset. In the last
// case 600 ids give way to 600 others, and one reset is expected with no row reports.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordListReplace,
    ::testing::Values(
        ReplaceCase{"unchanged", {"a", "b", "c"}, {"a", "b", "c"}, 0, 0, 0, 0, 0},
        ReplaceCase{"one_rebuilt", {"a", "b", "c"}, {"a", "b*", "c"}, 1, 0, 0, 0, 0},
        ReplaceCase{"neighbours_rebuilt_in_one_report", {"a", "b", "c", "d"}, {"a", "b*", "c*", "d"}, 1, 0, 0, 0, 0},
        ReplaceCase{"prepended", {"a", "b"}, {"n", "a", "b"}, 0, 1, 0, 0, 0},
        ReplaceCase{"appended", {"a", "b"}, {"a", "b", "n"}, 0, 1, 0, 0, 0},
        ReplaceCase{"removed_run", {"a", "b", "c", "d"}, {"a", "d"}, 0, 0, 1, 0, 0},
        ReplaceCase{"removed_apart", {"a", "b", "c", "d"}, {"b", "d"}, 0, 0, 2, 0, 0},
        ReplaceCase{"moved_to_front", {"a", "b", "c"}, {"c", "a", "b"}, 0, 0, 0, 1, 0},
        ReplaceCase{"moved_and_rebuilt", {"a", "b", "c"}, {"c*", "a", "b"}, 1, 0, 0, 1, 0},
        ReplaceCase{"repeated_ids_of_a_queue", {"a", "b", "a"}, {"a", "a", "b"}, 0, 0, 0, 1, 0},
        ReplaceCase{"repeat_removed", {"a", "b", "a"}, {"a", "b"}, 0, 0, 1, 0, 0},
        ReplaceCase{"emptied", {"a", "b"}, {}, 0, 0, 1, 0, 0}, ReplaceCase{"filled", {}, {"a", "b"}, 0, 2, 0, 0, 0},
        ReplaceCase{"new_search_resets", numbered("old", 600), numbered("new", 600), 0, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordListModel, OneFavouriteInALongLibraryChangesOneRow) {
    RecordList<Track> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<Track> library = tracks(numbered("t", 10000));
    model.replace(library);
    // Writing through operator[] detaches this QList from copies that share its data, so rows held
    // in such a copy keep the old record.
    library[4321] = library.at(4321).copyWith(TrackChanges{.isFavorite = true});
    Reports reports(model);
    QSignalSpy counted(&model, &RecordListModel::countChanged);
    model.replace(library);
    // Has to stop the test on failure, since the next lines index the first report. Its arguments
    // 0 and 1 are the top left and bottom right index, and both at 4321 mean a range of one row.
    ASSERT_EQ(reports.changed.count(), 1);
    EXPECT_EQ(reports.changed.at(0).at(0).toModelIndex().row(), 4321);
    EXPECT_EQ(reports.changed.at(0).at(1).toModelIndex().row(), 4321);
    EXPECT_EQ(reports.reset.count(), 0);
    EXPECT_EQ(counted.count(), 0);
    EXPECT_TRUE(model.get(4321).value<Track>().isFavorite());
}

TEST(RecordListModel, SmallRecordsCompareTheirValues) {
    RecordList<PlaylistModel> model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const PlaylistModel first(PlaylistFields{.id = "p1", .name = "Uno"});
    const PlaylistModel second(PlaylistFields{.id = "p2", .name = "Dos"});
    model.replace(QList<PlaylistModel>{first, second});
    Reports reports(model);
    // Read back from the store: equal values, new objects.
    model.replace(QList<PlaylistModel>{PlaylistModel(first), second.copyWith({"t1"})});
    EXPECT_EQ(reports.changed.count(), 1);
    EXPECT_EQ(reports.reset.count(), 0);
    // The role number is looked up by name, so the test does not depend on how roles are numbered.
    EXPECT_EQ(model.data(model.index(1), model.roleNames().key("trackIds")).toStringList(), QStringList{"t1"});
}

TEST(RecordListModel, TheRecordRoleFollowsAChangedRow) {
    RecordList<Track> model;
    const Track plain(TrackFields{.id = "a"});
    model.replace(QList<Track>{plain});
    const int record = model.roleNames().key("record");
    EXPECT_FALSE(model.data(model.index(0), record).value<Track>().isFavorite());
    Reports reports(model);
    model.replace(QList<Track>{plain.copyWith({.isFavorite = true})});
    ASSERT_EQ(reports.changed.count(), 1);
    EXPECT_TRUE(model.data(model.index(0), record).value<Track>().isFavorite());
}

} // namespace
} // namespace velmora
