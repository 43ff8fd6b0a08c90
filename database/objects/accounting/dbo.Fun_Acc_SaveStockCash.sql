-- Saves the opening amount of one currency of a cash box and returns the box's balance of it: the new
-- opening amount and what the treasury's documents moved (its kept balance, Exr.Fun_KeptStock); a currency
-- the documents move keeps its row.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_SaveStockCash(p_company integer, p_recno integer, p_new boolean,
                                                     p_refcash integer, p_refvaluta integer, p_num numeric,
                                                     p_rate numeric, p_rial numeric, p_active smallint)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
    v_stock numeric;
BEGIN
    IF p_new THEN
        INSERT INTO dbo.Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Rial, Stock, Active)
        VALUES (p_company, p_recno, p_refcash, p_refvaluta, p_num, p_rate, p_rial, p_num, p_active);
    ELSE
        UPDATE dbo.Tbl_Acc_StockCash
           SET Stock = Stock + (p_num - Num), Num = p_num, RefValuta = p_refvaluta, RateValuta = p_rate,
               Rial = p_rial, Active = p_active
         WHERE Company = p_company AND RecNo = p_recno AND RefCash = p_refcash
           AND (RefValuta = p_refvaluta
                OR NOT (SELECT k.Moved FROM Exr.Fun_KeptStock(Company, 0::smallint, RefCash, RefValuta) k));
        IF NOT FOUND THEN
            RAISE EXCEPTION 'برای این ارز در صندوق گردش ثبت شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    SELECT k.Stock INTO v_stock FROM Exr.Fun_KeptStock(p_company, 0::smallint, p_refcash, p_refvaluta) k;
    RETURN v_stock;
END $$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_SaveStockCash(integer, integer, boolean, integer, integer, numeric, numeric,
                                                    numeric, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_SaveStockCash IS
    'Saves an opening balance of a cash box and returns the box''s kept balance of that currency. Called by TForm_Acc_StockCash.';
