-- The refusal of an edit or delete of a voucher tied to a voucher of another company of its fiscal year
-- (TransferCompany, TransferRecNo: the copy the group's transfer made in the main company), or null. Runs
-- with the installation's rights: the other company's voucher is out of the user's sight.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_TransferredRefusal(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT 'بدلیل  ارتباط سند با اسناد  شرکت های دیگر امکان تغییر سند وجود ندارد!'::text
     WHERE EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                     JOIN Tbl_Acc_HeadDocumentAccounting o
                       ON o.Company = h.TransferCompany AND o.RecNo = h.TransferRecNo AND o.FiscalYear = h.FiscalYear
                    WHERE h.Company = p_company AND h.RecNo = p_recno AND h.TransferCompany <> h.Company)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_TransferredRefusal(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_TransferredRefusal(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_TransferredRefusal IS
    'Refuses an edit or delete of a voucher tied to one of another company. Called by dbo.SP_Acc_SaveDocument, dbo.SP_Acc_DeleteDocument and the voucher entry window.';
