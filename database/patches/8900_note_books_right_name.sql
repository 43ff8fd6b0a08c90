-- The rights tree names the note books' menu right «تعریف سفته», as the catalogue file does for a new
-- database; the menu item keeps its caption. A name an administrator changed stays.
UPDATE Main.Tbl_SystemActionForms SET acName = 'تعریف سفته' WHERE RecNo = 349 AND acName = 'معرفي سفته';
