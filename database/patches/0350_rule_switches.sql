-- Where the system's own functions let a rule of a trigger pass for the rest of their transaction (a module
-- taking back its posted voucher, renumbering, the year-end runs). A setting any role may change is no
-- authority for that: the functions, owned by the installation role and run with its rights, write a row
-- here for their backend and transaction, and the triggers ask for it. No user role may read or write it.
CREATE UNLOGGED TABLE IF NOT EXISTS Main.Tbl_RuleSwitch (
    Pid integer NOT NULL,
    Txid bigint NOT NULL,
    Rule text NOT NULL,
    PRIMARY KEY (Pid, Txid, Rule)
);
REVOKE ALL ON Main.Tbl_RuleSwitch FROM PUBLIC;
COMMENT ON TABLE Main.Tbl_RuleSwitch IS
    'Rules the installation role''s own functions let pass for one backend and transaction (Main.SP_SwitchRule, Main.Fun_RuleSwitchedOff). Written by no user role.';

-- The user whose own role runs the session (in its company, Main.Fun_SessionCompany); null for any other
-- role. For row security that keeps a user to the user's own rows: policies are made by patches, before
-- any object file is installed.
CREATE OR REPLACE FUNCTION Main.Fun_SessionUser()
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT UserID FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1
$$;
COMMENT ON FUNCTION Main.Fun_SessionUser IS
    'The user id of the session own role. Called by the row-level security policies of per-user tables.';
