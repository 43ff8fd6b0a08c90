#pragma once

// The data layer of a group's specials (TForm_Clr_GroupObjectSpec): the specials offered, those attached
// (fixed, 1, or per row, 2) with their settings, and their attaching and detaching. Every call throws
// SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

// The active specials that may be attached; those attached to the group of a type.
SqlStatement fClrOfferedSpecials();
SqlStatement fClrAttachedSpecials(int group, int specType);
// True when documents' rows carry the group's specials with values, or at all; false also when the check
// could not be made.
bool fClrGroupSpecialsValued(int group);
bool fClrGroupSpecialsInDocuments(int group);
// An attachment's code length and its special's kind; 0 when none. They do not throw.
int fClrAttachmentCodeLength(int attachment);
int fClrAttachmentKind(int attachment);
// A fixed attachment's settings.
struct ClrFixedSettings
{
    int priority = 0;
    bool compulsory = false, informational = false, coding = false, nameObject = false;
    int priorityInName = 0;
};
void pClrSetFixedSettings(int attachment, const ClrFixedSettings &settings);
// A row attachment's settings; its barcode mark taken from the group's other row specials first.
struct ClrRowSettings
{
    int priority = 0;
    bool compulsory = false, controlStock = false, barcode = false, autoInc = false, valueSorting = false;
    int prioritySort = 0;
    bool parameterSort = false;
};
void pClrSetRowSettings(int group, int attachment, const ClrRowSettings &settings);
// The priority after the group's largest of a type, and after its largest sorting priority; 1 for none.
// They do not throw.
int fClrNextSpecialPriority(int group, int specType);
int fClrNextPrioritySort(int group);
// True when the special is attached to the group as the type; false also when the check could not be made.
bool fClrSpecialAttached(int group, int specType, int special);
void pClrAttachSpecial(int group, int special, int priority, int specType, int codeLength);
// Detaches it with its value list in the group; items keep their values.
void pClrDetachSpecial(int group, int specType, int special);
