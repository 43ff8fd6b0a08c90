-- Refuses a process an older shop payment (p_kind 1, a sale process) or return (2, a return process) may not
-- be made under: none chosen, not an active process of that type in the company, or, for a user, not one
-- of the user's (Sal.Tbl_Store_ProcessUser). The process row is held FOR KEY SHARE until the caller ends.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_RequireProcess(p_company integer, p_user integer, p_process integer,
                                                         p_kind integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(p_process, 0) = 0 THEN
        RAISE EXCEPTION '%', CASE WHEN p_kind = 2 THEN 'فرآیند برگشت خرید مشخص نیست' ELSE 'فرآیندی انتخاب نشده است' END
            USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineProcess p
     WHERE p.Company = p_company AND p.RecNo = p_process AND p.IsActive = 1
       AND coalesce(p.IndexTypeProcess, 1) = p_kind
       AND (Main.Fun_IsInstallationRole()
            OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_ProcessUser u
                        WHERE u.Company = p.Company AND u.UserId = p_user AND u.RefProcess = p.RecNo
                          AND u.IndexTypeProcess = p_kind))
       FOR KEY SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'شما به این فرآیند دسترسی ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_RequireProcess(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_RequireProcess IS
    'Refuses a process an older shop payment or return may not use. Called by Sal.SP_Tbl_StoreSal_List_Post.';
