-- Whether anything names the currency: sale price declarations (their prices' currency and the one they
-- follow), voucher lines and cash boxes' balances by its key,
-- bank accounts and treasury rows by its detail code.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_ValutaInUse(p_company integer, p_rec_no integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN dbo.Fun_Acc_Referenced('Sal.Tbl_HeadSalePrice', 'RefValuta', p_company, p_rec_no::text)
        OR dbo.Fun_Acc_Referenced('Sal.Tbl_HeadSalePrice', 'RNValuta', p_company, p_rec_no::text)
        OR dbo.Fun_Acc_Referenced('dbo.Tbl_Acc_DetailDocumentAccounting', 'RNValuta', p_company, p_rec_no::text)
        OR dbo.Fun_Acc_Referenced('dbo.Tbl_Acc_StockCash', 'RefValuta', p_company, p_rec_no::text)
        OR coalesce((SELECT v.CodeFormal <> ''
                            AND (dbo.Fun_Acc_Referenced('dbo.Tbl_Acc_ShowDocumentAccounting', 'CodeValuta',
                                                        p_company, v.CodeFormal)
                                 OR dbo.Fun_Acc_Referenced('dbo.Tbl_Acc_DefineAccountBank', 'CodeValuta',
                                                           p_company, v.CodeFormal)
                                 OR dbo.Fun_Acc_Referenced('dbo.Tbl_Exr_DetailDocument', 'CodeFormal',
                                                           p_company, v.CodeFormal))
                       FROM dbo.Tbl_Acc_DefineValuta v WHERE v.Company = p_company AND v.RecNo = p_rec_no),
                    false);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_ValutaInUse(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_ValutaInUse(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_ValutaInUse IS
    'Whether a currency is in use. Called by the currency window and Trg_Acc_DefineValuta_Check.';
