-- User names are compared in one folded form (the log-in's match, the lock-out, the unique name of a
-- company, the built-in administrator's protections). Besides compatibility forms and letter case, the fold
-- now takes the Arabic and Persian forms of a letter as one (Arabic yeh and alef maksura as Persian yeh,
-- Arabic kaf as Persian kaf, Arabic ae as heh), drops the characters that show nothing (zero-width spaces
-- and joiners, the byte-order mark, direction marks, the soft hyphen) and reads any run of blanks as one,
-- so two names that look alike are one name.
DROP INDEX IF EXISTS Tbl_Main_DefineUser_UserName;

CREATE OR REPLACE FUNCTION Main.Fun_FoldUserName(p_name text)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN btrim(regexp_replace(
           normalize(lower(upper(translate(normalize(p_name, NFKC),
                                           U&'\064A\0649\0643\06D5\200B\200C\200D\200E\200F\202A\202B\202C\202D\202E\2060\2061\2062\2063\2064\2066\2067\2068\2069\FEFF\00AD\061C\180E',
                                           U&'\06CC\06CC\06A9\0647') COLLATE "und-x-icu") COLLATE "und-x-icu"), NFKC),
           '\s+', ' ', 'g'));

COMMENT ON FUNCTION Main.Fun_FoldUserName IS
    'The one form in which user names are compared. Called by the log-in, the lock-out and the user checks.';

-- Names that become one under the new fold, and names that now read as the built-in administrator's, are
-- not renamed here: the patch refuses, naming them, until an administrator has renamed them.
DO $$
DECLARE
    c_administrator constant text := Main.Fun_FoldUserName('ادمين تاروانل');
    v_clashes text;
BEGIN
    SELECT string_agg(clash, '، ' ORDER BY clash) INTO v_clashes
      FROM (SELECT format('شرکت %s: %s', Company,
                          string_agg(format('"%s" (کاربر %s)', UserName, UserID), ' و ' ORDER BY UserID)) AS clash
              FROM Tbl_Main_DefineUser
             GROUP BY Company, Main.Fun_FoldUserName(UserName)
            HAVING count(*) > 1
             UNION ALL
            SELECT format('شرکت %s: "%s" (کاربر %s) و مدیر سیستم', Company, UserName, UserID)
              FROM Tbl_Main_DefineUser
             WHERE Main.Fun_FoldUserName(UserName) = c_administrator AND UserName <> 'ادمين تاروانل') AS d;
    IF v_clashes IS NOT NULL THEN
        RAISE EXCEPTION 'نام این کاربران یکسان خوانده می شود؛ '
                        'یکی را در تعريف کاربران تغییر نام دهید و برنامه را دوباره اجرا کنید: %', v_clashes
            USING ERRCODE = 'unique_violation';
    END IF;
END $$;

CREATE UNIQUE INDEX Tbl_Main_DefineUser_UserName ON Tbl_Main_DefineUser (Company, Main.Fun_FoldUserName(UserName));

-- The lock-out's record counts under the name's folded form.
UPDATE Main.Tbl_LogInAttempts SET NameKey = Main.Fun_FoldUserName(NameKey)
 WHERE NameKey <> Main.Fun_FoldUserName(NameKey);
