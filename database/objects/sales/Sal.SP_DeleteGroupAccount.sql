-- Deletes a sale account group under right 3126, with its rows per sale method and process in the same
-- statement; a group with items stays (Sal.Trg_GroupAccount_Rules).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteGroupAccount(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3126);
    DELETE FROM Tbl_GroupAccount WHERE Company = p_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گروه حساب انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteGroupAccount(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteGroupAccount(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteGroupAccount IS
    'Deletes a sale account group without items, with its accounts per method and process, under right 3126. Called by the sale account groups window.';
