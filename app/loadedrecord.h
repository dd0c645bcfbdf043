#pragma once

// Whether a record editor shows a record it loaded. An editor shows one only from a
// load that succeeded until that record is saved over as a new one, deleted, or a
// later load fails part-way and mixes two records; "Módosít" and "Töröl" act only on
// a record the editor shows, so that nobody changes a record they cannot see.
class LoadedRecord {
public:
    void shown() { m_shown = true; }
    void forget() { m_shown = false; }
    bool isShown() const { return m_shown; }

    // True when the editor shows a record; otherwise tells the user
    // "Nincs betöltött bejegyzés!" and gives false, so that nothing is prepared or run.
    bool require() const;

private:
    bool m_shown = false;
};
