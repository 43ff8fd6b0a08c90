-- The log-in's record of attempts, apart from the operation log that users append to: only the log-in's
-- SECURITY DEFINER functions write it, each stamping the session's own role and the server's moment, so no
-- role can add a failure against another user or a success in another's name.
--
-- User names are compared in one folded form everywhere (the log-in's match, the lock-out, the unique
-- name of a company): compatibility forms made plain (NFKC, so "ſara" is "sara") and letter case folded.
-- The fold lives here rather than among the server objects because the unique index is built on it: it
-- changes only with a patch that builds the index again.
CREATE FUNCTION Main.Fun_FoldUserName(p_name text)
RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
RETURN normalize(lower(upper(btrim(normalize(p_name, NFKC)) COLLATE "und-x-icu") COLLATE "und-x-icu"), NFKC);

COMMENT ON FUNCTION Main.Fun_FoldUserName IS
    'The one form in which user names are compared. Called by the log-in, the lock-out and the user checks.';

-- Names that become one under the fold are not renamed here: the patch refuses, naming them, until an
-- administrator has renamed one of each pair.
DO $$
DECLARE
    v_clashes text;
BEGIN
    SELECT string_agg(clash, '، ' ORDER BY clash) INTO v_clashes
      FROM (SELECT format('شرکت %s: %s', Company,
                          string_agg(format('"%s" (کاربر %s)', UserName, UserID), ' و ' ORDER BY UserID)) AS clash
              FROM Tbl_Main_DefineUser
             GROUP BY Company, Main.Fun_FoldUserName(UserName)
            HAVING count(*) > 1) AS d;
    IF v_clashes IS NOT NULL THEN
        RAISE EXCEPTION 'نام این کاربران یکسان خوانده می شود و یکی از هر دو نمی تواند وارد شود؛ '
                        'یکی را در تعريف کاربران تغییر نام دهید و برنامه را دوباره اجرا کنید: %', v_clashes
            USING ERRCODE = 'unique_violation';
    END IF;
END $$;

DROP INDEX IF EXISTS Tbl_Main_DefineUser_UserName;
CREATE UNIQUE INDEX Tbl_Main_DefineUser_UserName ON Tbl_Main_DefineUser (Company, Main.Fun_FoldUserName(UserName));

CREATE TABLE Main.Tbl_LogInAttempts (
    RecNo bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    NameKey text NOT NULL, -- the folded user name
    Succeeded boolean NOT NULL,
    RoleName text NOT NULL DEFAULT session_user,
    AttemptAt timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX ON Main.Tbl_LogInAttempts (Company, NameKey, AttemptAt);
REVOKE ALL ON Main.Tbl_LogInAttempts FROM PUBLIC;
