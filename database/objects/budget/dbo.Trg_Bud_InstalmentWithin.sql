-- The instalments of a sales or purchase day never exceed the day's deferred part (NORecovery, NOPay; the whole net amount
-- while the day has no split), those of a resource its amount and interest, those of a use its instalment part: checked
-- when an instalment is written and when the day's split changes, for every writer. The day's row is locked
-- first, so two sessions scheduling one day count each other's instalments.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_InstalmentWithin()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_day integer;
    v_deferred numeric;
    v_interest numeric;
    v_scheduled numeric;
    v_scheduled_interest numeric;
BEGIN
    IF TG_TABLE_NAME = 'tbl_bud_recoveryinstallments' THEN
        v_kind := NEW.Kind;
        v_day := CASE NEW.Kind WHEN 1 THEN NEW.DRecNoSale WHEN 4 THEN NEW.DRecNoBuy WHEN 2 THEN NEW.RecNoResource
                               ELSE NEW.RecNoCosts END;
    ELSIF TG_TABLE_NAME = 'tbl_bud_salobjectdetail' THEN
        v_kind := 1;
        v_day := NEW.DRecNo;
    ELSIF TG_TABLE_NAME = 'tbl_bud_buyobjectdetail' THEN
        v_kind := 4;
        v_day := NEW.DRecNo;
    ELSIF TG_TABLE_NAME = 'tbl_bud_estimaterecieveresource' THEN
        v_kind := 2;
        v_day := NEW.RecNo;
    ELSE
        v_kind := 3;
        v_day := NEW.RecNo;
    END IF;
    IF v_kind = 1 THEN
        SELECT coalesce(d.NORecovery, coalesce(d.Qty, 0) * coalesce(d.Rate, 0) + coalesce(d.RialTax, 0)
                                      + coalesce(d.RialToll, 0) - coalesce(d.Discount, 0))
          INTO v_deferred FROM dbo.Tbl_Bud_SalObjectDetail d
         WHERE d.DRecNo = v_day AND d.Company + 0 = NEW.Company FOR UPDATE;
    ELSIF v_kind = 4 THEN
        SELECT coalesce(d.NOPay, coalesce(d.QtyBuy, 0) * coalesce(d.RateBuy, 0) + coalesce(d.RialTax, 0)
                                 + coalesce(d.RialToll, 0))
          INTO v_deferred FROM dbo.Tbl_Bud_BuyObjectDetail d
         WHERE d.DRecNo = v_day AND d.Company + 0 = NEW.Company FOR UPDATE;
    ELSIF v_kind = 2 THEN
        SELECT r.Tot, r.ProfitPrice INTO v_deferred, v_interest FROM dbo.Tbl_Bud_EstimateRecieveResource r
         WHERE r.RecNo = v_day AND r.Company + 0 = NEW.Company FOR UPDATE;
    ELSE
        SELECT r.ProfitPrice INTO v_deferred FROM dbo.Tbl_Bud_EstimateRecieveCosts r
         WHERE r.RecNo = v_day AND r.Company + 0 = NEW.Company FOR UPDATE;
    END IF;
    SELECT coalesce(sum(i.Value1), 0), coalesce(sum(i.Value2), 0) INTO v_scheduled, v_scheduled_interest
      FROM dbo.Tbl_Bud_RecoveryInstallMents i
     WHERE i.Company = NEW.Company AND i.Kind = v_kind
       AND CASE v_kind WHEN 1 THEN i.DRecNoSale WHEN 4 THEN i.DRecNoBuy WHEN 2 THEN i.RecNoResource
                       ELSE i.RecNoCosts END = v_day;
    IF v_scheduled > coalesce(v_deferred, 0)
       OR (v_kind = 2 AND v_scheduled_interest > coalesce(v_interest, 0)) THEN
        RAISE EXCEPTION 'مبالغ وارد شده بیش از مقدار اقساط است' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_InstalmentWithin AFTER INSERT OR UPDATE ON dbo.Tbl_Bud_RecoveryInstallMents
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_InstalmentWithin();
CREATE OR REPLACE TRIGGER Trg_Bud_InstalmentWithin AFTER UPDATE OF NORecovery ON dbo.Tbl_Bud_SalObjectDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_InstalmentWithin();
CREATE OR REPLACE TRIGGER Trg_Bud_InstalmentWithin AFTER UPDATE OF NOPay ON dbo.Tbl_Bud_BuyObjectDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_InstalmentWithin();
CREATE OR REPLACE TRIGGER Trg_Bud_InstalmentWithin AFTER UPDATE OF Tot, ProfitPrice
    ON dbo.Tbl_Bud_EstimateRecieveResource FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_InstalmentWithin();
CREATE OR REPLACE TRIGGER Trg_Bud_InstalmentWithin AFTER UPDATE OF Tot, ProfitPrice
    ON dbo.Tbl_Bud_EstimateRecieveCosts FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_InstalmentWithin();

COMMENT ON FUNCTION dbo.Trg_Bud_InstalmentWithin IS 'Trigger function of Trg_Bud_InstalmentWithin.';
COMMENT ON TRIGGER Trg_Bud_InstalmentWithin ON dbo.Tbl_Bud_RecoveryInstallMents IS
    'A sales or purchase day''s instalments stay within its deferred part.';
COMMENT ON TRIGGER Trg_Bud_InstalmentWithin ON dbo.Tbl_Bud_SalObjectDetail IS
    'A sales day''s deferred part stays at least its instalments.';
COMMENT ON TRIGGER Trg_Bud_InstalmentWithin ON dbo.Tbl_Bud_BuyObjectDetail IS
    'A purchase day''s deferred part stays at least its instalments.';
COMMENT ON TRIGGER Trg_Bud_InstalmentWithin ON dbo.Tbl_Bud_EstimateRecieveResource IS
    'A resource''s amount and interest stay at least its instalments'' principal and interest.';
COMMENT ON TRIGGER Trg_Bud_InstalmentWithin ON dbo.Tbl_Bud_EstimateRecieveCosts IS
    'A use''s instalment part stays at least its instalments.';
