-- The four permissions of the given users on a branch (right 507), as parallel arrays; rows a user has
-- already are updated, the others take the given new keys. p_version is the record version of
-- 'main.branch' the users window read with the permissions, refused when they or the branch changed since.
DROP FUNCTION IF EXISTS Main.SP_SaveArmUsers(integer, integer, integer[], integer[], integer[], integer[], integer[],
                                             integer[]);
CREATE OR REPLACE FUNCTION Main.SP_SaveArmUsers(p_company integer, p_rn_arm integer, p_rec_no integer[],
                                                p_user integer[], p_view integer[], p_edit integer[],
                                                p_delete integer[], p_report integer[], p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 507);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm WHERE Company = p_company AND RecNo = p_rn_arm) THEN
        RAISE EXCEPTION 'branch % of company % does not exist', p_rn_arm, p_company USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('main.branch', p_company, ARRAY[p_rn_arm::text], p_version);
    INSERT INTO Tbl_Main_ArmUsers (Company, RecNo, UserID, RNArm, AccessView, AccessEdit, AccessDelete, AccessReport)
    SELECT p_company, r.k, r.u, p_rn_arm, r.v, r.e, r.d, r.p
      FROM unnest(p_rec_no, p_user, p_view, p_edit, p_delete, p_report) AS r(k, u, v, e, d, p)
     WHERE EXISTS (SELECT 1 FROM Tbl_Main_DefineUser x WHERE x.Company = p_company AND x.UserID = r.u)
    ON CONFLICT (Company, RNArm, UserID) DO UPDATE
       SET AccessView = EXCLUDED.AccessView, AccessEdit = EXCLUDED.AccessEdit,
           AccessDelete = EXCLUDED.AccessDelete, AccessReport = EXCLUDED.AccessReport;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveArmUsers(integer, integer, integer[], integer[], integer[], integer[], integer[], integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveArmUsers(integer, integer, integer[], integer[], integer[], integer[], integer[], integer[],
                                                bigint) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveArmUsers IS
    'Saves the users permissions on a branch (right 507). Called by the branch users window.';
