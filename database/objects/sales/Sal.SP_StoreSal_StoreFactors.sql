-- Writes the factor rows valued for an older shop sale (p_lines: Sal.Fun_StoreSal_Factors' rows as JSON) in
-- place of its stored ones, refuses a sale whose total falls below zero, and brings the rows' totals up to
-- date. Only for the older shop's factor functions, which checked the user's rights and hold the sale.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_StoreFactors(p_company integer, p_recno integer, p_lines jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Sal.Tbl_StoreSal_Avamel a WHERE a.Company = p_company AND a.RefRecNo = p_recno;
    INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong, IndexType, SumAmount, Amount,
           AmountBelong, IsChange)
    SELECT p_company, p_recno, x.radif, x.refbelong, x.indextype, x.sumamount, x.amount, x.amountbelong,
           coalesce(x.ischange, 0)
      FROM jsonb_to_recordset(p_lines) AS x(radif integer, refbelong integer, indextype integer, sumamount numeric,
                                            amount numeric, amountbelong numeric, ischange smallint);
    PERFORM Sal.SP_StoreSal_RequireTotal(p_company, p_recno);
    PERFORM Sal.SP_StoreSal_RowAmounts(p_company, p_recno);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_StoreFactors(integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_StoreFactors IS
    'Replaces an older shop sale''s factor rows with the server''s values, refusing a negative total. Called by Sal.SP_Tbl_StoreSal_OptionalAvamel_Post and Sal.SP_StoreSal_DeleteAvamel.';
