-- Deletes a production order that has no rows left (right 7266): its rows go first, by a save of the order
-- without them, which keeps every row the warehouse has received against or issued materials for. An order
-- that still has rows is refused, the received and issued ones with their own reason.
CREATE OR REPLACE FUNCTION dbo.SP_Por_DeleteRequest(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company constant integer := dbo.Fun_Por_Company(p_company);
BEGIN
    PERFORM dbo.Fun_Por_RequireRight(7266);
    PERFORM 1 FROM Tbl_Por_HeadRequest WHERE Company = v_company AND RecNo = p_recno FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                WHERE d.Company = v_company AND d.RefRecNo = p_recno AND d.ReceivedValue <> 0) THEN
        RAISE EXCEPTION 'برای این سطر رسید انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d
                WHERE d.Company = v_company AND d.RefRecNo = p_recno AND dbo.Fun_Por_MaterialsIssued(v_company, d.DRecNo)) THEN
        RAISE EXCEPTION 'برای این سطر حواله انبار صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Por_DetailRequest d WHERE d.Company = v_company AND d.RefRecNo = p_recno) THEN
        RAISE EXCEPTION 'ابتدا محصولهای انتخاب شده را حذف کنید' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Por_HeadRequest WHERE Company = v_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_DeleteRequest(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Por_DeleteRequest(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Por_DeleteRequest IS
    'Deletes a production order. Called by the production order window (TForm_Por_ProductionRequest).';
