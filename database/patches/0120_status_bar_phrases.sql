-- The fixed phrases that name the main window's status-bar panels: the release, the Gregorian and the
-- solar date, and the keyboard mode of the navigation bar as it starts (off).
INSERT INTO Tbl_Main_FixedPhrasesAndMessages (RowID, MessagesName) VALUES
    (17, 'نسخه'),
    (18, 'ميلادي'),
    (20, 'شمسي'),
    (21, 'نوار ابزار : Scroll Lock خاموش')
ON CONFLICT (RowID) DO UPDATE SET MessagesName = EXCLUDED.MessagesName
    WHERE Tbl_Main_FixedPhrasesAndMessages.MessagesName IS NULL
       OR Tbl_Main_FixedPhrasesAndMessages.MessagesName = '';
