-- Deletes a customer's receipt with its rows and settlements, in the caller's transaction, under the
-- customer's, the receipt's and the settled documents' locks (the save's order): refused with right 3199
-- missing, for a receipt the treasury holds, and when another receipt has spent what this one left
-- unallocated. The documents it settled get their settlement state again.
CREATE OR REPLACE FUNCTION Sal.SP_DeleteRecieveInfo(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record;
    v_company integer;
    v_head Sal.Tbl_HeadRecieveInfo%ROWTYPE;
    v_docs integer[];
    v_balances record;
BEGIN
    v_actor := Clr.Fun_Actor(p_company);
    v_company := v_actor.Company;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3199) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_head FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = v_company AND h.RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineCustomer c WHERE c.Company = v_company AND c.RecNo = v_head.RefCustomer FOR NO KEY UPDATE;
    PERFORM 1 FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = v_company AND h.RecNo = p_recno FOR UPDATE;
    IF Sal.Fun_ReceiptHeld(v_company, p_recno) THEN
        RAISE EXCEPTION 'یکی از چکها در خزانه استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    v_docs := ARRAY(SELECT DISTINCT r.RefSalDoc FROM Sal.Tbl_ReceiptAndRefined r
                     WHERE r.Company = v_company AND r.RefRecNo = p_recno AND r.RefSalDoc IS NOT NULL ORDER BY 1);
    PERFORM 1 FROM Sal.Tbl_HeadDocument h WHERE h.Company = v_company AND h.RecNo = ANY (v_docs)
     ORDER BY h.RecNo FOR NO KEY UPDATE;
    DELETE FROM Sal.Tbl_ReceiptAndRefined r WHERE r.Company = v_company AND r.RefRecNo = p_recno;
    DELETE FROM Sal.Tbl_RecieveInfo r WHERE r.Company = v_company AND r.RefRecNo = p_recno;
    DELETE FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = v_company AND h.RecNo = p_recno;
    PERFORM Sal.SP_ReceiptDocumentStates(v_company, v_docs);
    SELECT * INTO v_balances FROM Sal.Fun_ReceiptBalances(v_company, v_head.RefCustomer);
    IF round(v_balances.Claims, 0) < 0 THEN
        RAISE EXCEPTION 'از مطالبات این دریافت در دریافت دیگری استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteRecieveInfo(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteRecieveInfo(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteRecieveInfo IS
    'Deletes a receipt, its rows and settlements under their locks, unless the treasury holds it or its receivables were spent. Called by Sal.SP_ListReceiptAndRefined and the receipts window.';
