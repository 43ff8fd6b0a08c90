-- Branches of a company: new (right 499), changed (500) and deleted (501, with its users' permissions) in
-- the caller's transaction. A branch that a voucher uses is neither changed nor deleted.
CREATE OR REPLACE FUNCTION Main.Fun_ArmInUse(p_company integer, p_rec_no integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_HeadDocumentAccounting WHERE Company = p_company AND RNArm = p_rec_no)
$$;

CREATE OR REPLACE FUNCTION Main.SP_SaveArm(p_company integer, p_rec_no integer, p_code text, p_name text,
                                           p_active boolean)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM 1 FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rec_no FOR UPDATE;
    IF FOUND THEN
        PERFORM Main.Fun_RequireRight(p_company, 500);
        IF Main.Fun_ArmInUse(p_company, p_rec_no) THEN
            RAISE EXCEPTION 'branch % is used by a voucher', p_rec_no USING ERRCODE = 'dependent_objects_still_exist';
        END IF;
        UPDATE Tbl_Main_DefineArm SET CodeArm = p_code, NameArm = p_name, Active = CASE WHEN p_active THEN 1 ELSE 0 END
         WHERE Company = p_company AND RecNo = p_rec_no;
    ELSE
        PERFORM Main.Fun_RequireRight(p_company, 499);
        INSERT INTO Tbl_Main_DefineArm (Company, RecNo, CodeArm, NameArm, Active)
        VALUES (p_company, p_rec_no, p_code, p_name, CASE WHEN p_active THEN 1 ELSE 0 END);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveArm(integer, integer, text, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveArm(integer, integer, text, text, boolean) TO tarvanel_user;

CREATE OR REPLACE FUNCTION Main.SP_DeleteArm(p_company integer, p_rec_no integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 501);
    PERFORM 1 FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rec_no FOR UPDATE;
    IF Main.Fun_ArmInUse(p_company, p_rec_no) THEN
        RAISE EXCEPTION 'branch % is used by a voucher', p_rec_no USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    DELETE FROM Tbl_Main_ArmUsers WHERE Company = p_company AND RNArm = p_rec_no;
    DELETE FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rec_no;
END $$;
REVOKE ALL ON FUNCTION Main.SP_DeleteArm(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_DeleteArm(integer, integer) TO tarvanel_user;

-- The four permissions of the given users on a branch (right 507), as parallel arrays; rows a user has
-- already are updated, the others take the given new keys.
CREATE OR REPLACE FUNCTION Main.SP_SaveArmUsers(p_company integer, p_rn_arm integer, p_rec_no integer[],
                                                p_user integer[], p_view integer[], p_edit integer[],
                                                p_delete integer[], p_report integer[])
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 507);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rn_arm) THEN
        RAISE EXCEPTION 'branch % of company % does not exist', p_rn_arm, p_company USING ERRCODE = 'no_data_found';
    END IF;
    INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, AccessEdit, AccessDelete, AccessReport)
    SELECT p_company, r.k, r.u, p_rn_arm, r.v, r.e, r.d, r.p
      FROM unnest(p_rec_no, p_user, p_view, p_edit, p_delete, p_report) AS r(k, u, v, e, d, p)
     WHERE EXISTS (SELECT 1 FROM Tbl_Main_DefineUser x WHERE x.Company = p_company AND x.UserID = r.u)
    ON CONFLICT (Company, RNArm, UserID) DO UPDATE
       SET AccessView = EXCLUDED.AccessView, AccessEdit = EXCLUDED.AccessEdit,
           AccessDelete = EXCLUDED.AccessDelete, AccessReport = EXCLUDED.AccessReport;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveArmUsers(integer, integer, integer[], integer[], integer[], integer[], integer[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveArmUsers(integer, integer, integer[], integer[], integer[], integer[], integer[], integer[])
    TO tarvanel_user;
