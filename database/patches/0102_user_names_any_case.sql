-- The log-in finds a user by name in any letter case, so two names of one company that differ only in case
-- (or in outer blanks) would leave one of the two users unable to log in: a name stands once per company
-- in that form. Users that already clash are not renamed here: the patch refuses, naming them, until an
-- administrator has renamed one of each pair in the users window.
DO $$
DECLARE
    v_clashes text;
BEGIN
    SELECT string_agg(clash, '، ' ORDER BY clash) INTO v_clashes
      FROM (SELECT format('شرکت %s: %s', Company,
                          string_agg(format('"%s" (کاربر %s)', UserName, UserID), ' و ' ORDER BY UserID)) AS clash
              FROM Tbl_Main_DefineUser
             GROUP BY Company, lower(btrim(UserName))
            HAVING count(*) > 1) AS d;
    IF v_clashes IS NOT NULL THEN
        RAISE EXCEPTION 'نام این کاربران فقط در حروف کوچک و بزرگ فرق دارد و یکی از هر دو نمی تواند وارد شود؛ '
                        'یکی را در تعريف کاربران تغییر نام دهید و برنامه را دوباره اجرا کنید: %', v_clashes
            USING ERRCODE = 'unique_violation';
    END IF;
END $$;

DROP INDEX IF EXISTS Tbl_Main_DefineUser_UserName;
CREATE UNIQUE INDEX Tbl_Main_DefineUser_UserName ON Tbl_Main_DefineUser (Company, lower(btrim(UserName)));
