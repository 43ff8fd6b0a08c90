-- A bank account, or a cash box's currency row, that the treasury's documents move keeps its currency and
-- its row for a user's own statements too, not only in the chart's windows (Exr.Fun_KeptStock): the
-- movements kept in the old currency cannot be carried to a new one. The installation role's own
-- statements pass: the kept movements follow a currency changed there (Exr.Trg_TreasuryMoves).
CREATE OR REPLACE FUNCTION Exr.Trg_KeptStockGuard()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_TABLE_NAME = 'tbl_acc_defineaccountbank' THEN
        IF (TG_OP = 'DELETE' OR NEW.RNValuta IS DISTINCT FROM OLD.RNValuta)
           AND (SELECT k.Moved FROM Exr.Fun_KeptStock(OLD.Company, 1::smallint, OLD.RecNo, OLD.RNValuta) k) THEN
            RAISE EXCEPTION '%', 'اين رکورد قابل ' || CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'تغییر ارز' END
                                 || ' نمي باشد.' USING ERRCODE = 'check_violation';
        END IF;
    ELSIF (TG_OP = 'DELETE' OR NEW.RefValuta IS DISTINCT FROM OLD.RefValuta
           OR NEW.RefCash IS DISTINCT FROM OLD.RefCash)
          AND (SELECT k.Moved FROM Exr.Fun_KeptStock(OLD.Company, 0::smallint, OLD.RefCash, OLD.RefValuta) k) THEN
        RAISE EXCEPTION 'برای این ارز در صندوق گردش ثبت شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Exr.Trg_KeptStockGuard() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Exr_KeptStockGuard_Bank
    BEFORE UPDATE OF RNValuta OR DELETE ON Tbl_Acc_DefineAccountBank
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_KeptStockGuard();
CREATE OR REPLACE TRIGGER Trg_Exr_KeptStockGuard_Cash
    BEFORE UPDATE OF RefValuta, RefCash OR DELETE ON Tbl_Acc_StockCash
    FOR EACH ROW EXECUTE FUNCTION Exr.Trg_KeptStockGuard();

COMMENT ON FUNCTION Exr.Trg_KeptStockGuard IS
    'Keeps the currency and the row of a bank account or cash box currency the treasury moves, for users'' own statements. Trigger function of Trg_Exr_KeptStockGuard_Bank and _Cash.';
COMMENT ON TRIGGER Trg_Exr_KeptStockGuard_Bank ON Tbl_Acc_DefineAccountBank IS
    'A moved bank account keeps its currency and its row (Exr.Trg_KeptStockGuard).';
COMMENT ON TRIGGER Trg_Exr_KeptStockGuard_Cash ON Tbl_Acc_StockCash IS
    'A moved cash box currency keeps its row (Exr.Trg_KeptStockGuard).';
