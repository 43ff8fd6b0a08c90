-- Refuses an allocation voucher's branch that is not the company's or that the session's user may not post
-- on (no row of the user for it in Tbl_Main_ArmUsers with AccessEdit, as the voucher save asks): such a
-- voucher could not be taken back. 0 or none gives no branch (the posting takes the company's first).
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_RequireVoucherArm(p_company integer, p_arm integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(p_arm, 0) <= 0 THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_DefineArm a WHERE a.Company = p_company AND a.RecNo = p_arm)
       OR NOT Main.Fun_IsInstallationRole()
          AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_ArmUsers u
                           WHERE u.Company = p_company AND u.RNArm = p_arm AND u.AccessEdit = 1
                             AND u.UserID = Main.Fun_SessionUserID(p_company)) THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Cos_RequireVoucherArm(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_RequireVoucherArm(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_RequireVoucherArm IS
    'Refuses an allocation voucher''s branch that is missing or not the user''s. Called by the allocation postings.';
