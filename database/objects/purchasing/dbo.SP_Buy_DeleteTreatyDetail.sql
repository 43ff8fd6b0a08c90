-- Deletes one detail of a purchase contract with its item rows, deductions and attachments, in one
-- statement and so all or nothing: right 3193; the tables' triggers refuse an earlier detail, a detail
-- whose deductions a document withholds and one purchases made under the contract still need.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_DeleteTreatyDetail(p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
BEGIN
    PERFORM Clr.SP_RequireRight(3190);
    PERFORM Clr.SP_RequireRight(3193);
    IF EXISTS (SELECT 1 FROM Tbl_Buy_DeductionsTreaty o
                 JOIN Tbl_Buy_SelectDeductionsTreaty s ON s.Company = o.Company AND s.AdvertRecNo = o.DRecNo
                WHERE o.Company = v_company AND o.RefRecNo = p_recno) THEN
        RAISE EXCEPTION '%', 'از کسورات انتخابی در اسناد استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    -- The rows go with their detail (3193 was checked above).
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_objecttreaty', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_deductionstreaty', true);
    DELETE FROM Tbl_Buy_DetailTreaty t WHERE t.Company = v_company AND t.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'جزئیات قرارداد وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_objecttreaty', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_buy_deductionstreaty', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeleteTreatyDetail(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeleteTreatyDetail(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_DeleteTreatyDetail IS
    'Deletes a purchase contract detail with its rows and attachments, all or nothing, under right 3193.';
