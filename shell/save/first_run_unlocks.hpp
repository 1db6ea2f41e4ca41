// The launch's first-run step: unlock lists for the ball and sky tables with only the first row owned.
#pragma once

// When either list of the save record is null, rebuilds both from the row counts of the `balls` and
// `skys` tables and writes the record at once; returns whether it did. Then fits the record to the
// tables (a chosen skin or sky past the rows, lists shorter than the tables: FitRecordToTables),
// keeping the record as it was aside and writing it when anything changed. Table errors propagate.
bool BuildFirstRunUnlockLists();
