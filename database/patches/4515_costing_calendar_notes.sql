-- The notes of a calendar day: a fixed one and a group one (the calendar marks a day with a group note).
ALTER TABLE Tbl_Cos_Calendar
    ADD COLUMN IF NOT EXISTS DesFix varchar(500),
    ADD COLUMN IF NOT EXISTS DesVar varchar(500);
