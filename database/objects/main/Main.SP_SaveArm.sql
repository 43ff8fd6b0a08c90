-- Saves a branch of a company in the caller's transaction: a new one with right 499, a changed one with
-- right 500. A branch that a voucher uses is not changed. A change is of the branch as its window read it:
-- p_version is the record version of 'main.branch' it read (null for a new one), refused when the branch
-- or its users changed since, or when it was deleted meanwhile.
DROP FUNCTION IF EXISTS Main.SP_SaveArm(integer, integer, text, text, boolean);
CREATE OR REPLACE FUNCTION Main.SP_SaveArm(p_company integer, p_rec_no integer, p_code text, p_name text,
                                           p_active boolean, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM 1 FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rec_no FOR UPDATE;
    IF FOUND OR p_version IS NOT NULL THEN
        PERFORM Main.Fun_RequireRight(p_company, 500);
        IF Main.Fun_ArmInUse(p_company, p_rec_no) THEN
            RAISE EXCEPTION 'branch % is used by a voucher', p_rec_no USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('main.branch', p_company, ARRAY[p_rec_no::text], p_version);
        UPDATE Tbl_Main_DefineArm SET CodeArm = p_code, NameArm = p_name, Active = CASE WHEN p_active THEN 1 ELSE 0 END
         WHERE Company = p_company AND RecNo = p_rec_no;
    ELSE
        PERFORM Main.Fun_RequireRight(p_company, 499);
        INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active)
        VALUES (p_company, p_rec_no, p_code, p_name, CASE WHEN p_active THEN 1 ELSE 0 END);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveArm(integer, integer, text, text, boolean, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveArm(integer, integer, text, text, boolean, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveArm IS
    'Saves a branch (rights 499 and 500). Called by the branch definition window.';
