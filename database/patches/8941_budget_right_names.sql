-- The rights tree names the budget centres' and activities' rights «مرکز مسئوليت» and «فعالیت/قرارداد», as
-- the catalogue file does for a new database; the menu items keep their captions. A name an administrator
-- changed stays.
UPDATE Main.Tbl_SystemActionForms SET acName = 'مرکز مسئوليت' WHERE RecNo = 7024 AND acName = 'مراکز مسئوليت';
UPDATE Main.Tbl_SystemActionForms SET acName = 'فعالیت/قرارداد' WHERE RecNo = 7029 AND acName = 'فعالیت';
