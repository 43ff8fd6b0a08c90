-- A Moein account that the sales account maps name (a sale account group's six accounts, its accounts per
-- sale method and process, a factor's account or counter-party account) stays, whoever deletes it; a map
-- taking it at the same moment holds it FOR KEY SHARE (Sal.Fun_MoeinRefusal), so the delete waits and then
-- sees it.
CREATE OR REPLACE FUNCTION Sal.Trg_Acc_DefineMoein_SaleUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, pg_temp AS $$
BEGIN
    -- Only a fresh snapshot after the wait sees a map saved meanwhile.
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    IF EXISTS (SELECT 1 FROM Sal.Tbl_GroupAccount g
                WHERE g.Company = OLD.Company
                  AND OLD.RecNo IN (g.RefMoein1, g.RefMoein2, g.RefMoein3, g.RefMoein4, g.RefMoein5, g.RefMoein6))
       OR EXISTS (SELECT 1 FROM Sal.Tbl_SelectSaleMethod s
                   WHERE s.Company = OLD.Company
                     AND OLD.RecNo IN (s.RefMoein1, s.RefMoein2, s.RefMoein3, s.RefMoein4, s.RefMoein5, s.RefMoein6))
       OR EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong b
                   WHERE b.Company = OLD.Company AND OLD.RecNo IN (b.RefMoein, b.DRefMoein)) THEN
        RAISE EXCEPTION 'حساب معین انتخابی در حسابهای فروش استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Acc_DefineMoein_SaleUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DefineMoein_SaleUse BEFORE DELETE ON dbo.Tbl_Acc_DefineMoein
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Acc_DefineMoein_SaleUse();

COMMENT ON FUNCTION Sal.Trg_Acc_DefineMoein_SaleUse IS
    'Refuses deleting a Moein account that the sales account maps name. Trigger function of Trg_Sal_DefineMoein_SaleUse.';
COMMENT ON TRIGGER Trg_Sal_DefineMoein_SaleUse ON dbo.Tbl_Acc_DefineMoein IS
    'A Moein account the sales account maps name stays (Sal.Trg_Acc_DefineMoein_SaleUse).';
