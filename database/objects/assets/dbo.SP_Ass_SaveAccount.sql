-- Saves the amounts and counter accounts of an acquired asset (p as JSON), all or nothing, for the window
-- and for every caller that drives it without one; the result is each asset whose amounts it wrote, with
-- them, for the caller to give its first thread its life (dbo.SP_Ass_SetThreadLife) in the same
-- transaction. Scope 0 the asset alone, 1 the same amounts and accounts on every asset of its line, 2 the
-- accounts on every asset and the amounts shared among them: each share in whole rials, the rials left
-- over one each to the first assets, so the shares add up to the amount. The totals and tax amounts are
-- worked out here from the price, discounts, costs and rates. OnlyAccounts 1 writes the accounts alone.
-- Refused: without the kind's right (amounts 3537..., accounts 3536...), for a document whose voucher was
-- issued, amounts of an asset that depreciation or a later operation holds, and a residual value the
-- group's method does not allow (declining below 1000, straight-line below 1, not below the asset's total),
-- and detail levels the subsidiary account does not take (or misses).
-- p_version: the version of the asset's document ('ass.document') its window read; one changed since is
-- refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SaveAccount(jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SaveAccount(p jsonb, p_version bigint DEFAULT NULL)
RETURNS TABLE (DRecNo integer, Total numeric, DepStock numeric, MaxPricePaper numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_asset integer := (p ->> 'DRecNo')::integer;
    v_scope integer := coalesce((p ->> 'Scope')::integer, 0);
    v_only boolean := coalesce((p ->> 'OnlyAccounts')::integer, 0) = 1;
    v_head Tbl_Ass_HeadAsset;
    v_style integer;
    v_held text;
    v_count integer;
    v_price numeric := round(coalesce((p ->> 'Price')::numeric, 0), 0);
    v_discount numeric := round(coalesce((p ->> 'RialDiscount')::numeric, 0), 0);
    v_percent numeric := coalesce((p ->> 'CentDiscount')::numeric, 0);
    v_fix numeric := round(coalesce((p ->> 'PriceFix')::numeric, 0), 0);
    v_other numeric := round(coalesce((p ->> 'PriceOther')::numeric, 0), 0);
    v_dep numeric := round(coalesce((p ->> 'DepStock')::numeric, 0), 0);
    v_residual numeric := round(coalesce((p ->> 'MaxPricePaper')::numeric, 0), 0);
    v_tax numeric := coalesce((p ->> 'Tax')::numeric, 0);
    v_toll numeric := coalesce((p ->> 'Toll')::numeric, 0);
    v_is_price integer := CASE WHEN coalesce((p ->> 'IsPrice')::integer, 0) <> 0 THEN -1 ELSE 0 END;
    v_is_fix integer := CASE WHEN coalesce((p ->> 'IsPriceFix')::integer, 0) <> 0 THEN -1 ELSE 0 END;
    v_is_other integer := CASE WHEN coalesce((p ->> 'IsPriceOther')::integer, 0) <> 0 THEN -1 ELSE 0 END;
    v_cent numeric;
    v_total numeric;
    v_base numeric;
    v_rial_tax numeric;
    v_rial_toll numeric;
BEGIN
    v_head := dbo.Fun_Ass_AcquiredAssetLine(v_company, v_asset, CASE WHEN v_only THEN 'account' ELSE 'amounts' END, false);
    PERFORM Main.SP_CheckRecordVersion('ass.document', v_company, ARRAY[v_head.RecNo::text], p_version);
    IF v_head.AdvertNo > 0 THEN
        RAISE EXCEPTION '%', 'برای این سند حسابداری صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT v_only THEN
        v_held := dbo.Fun_Ass_AssetHeld(v_company, v_asset);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    PERFORM dbo.SP_Ass_CheckCounterAccount(v_company, p, 'حساب مقابل');
    SELECT count(*) INTO v_count FROM Tbl_Ass_DetailAsset d WHERE d.Company = v_company AND d.RefRecNo = v_head.RecNo;
    IF v_scope NOT IN (1, 2) OR v_count < 2 THEN
        v_scope := 0;
    END IF;

    UPDATE Tbl_Ass_HeadAsset h SET IsGroup = (v_scope = 1)::integer, IsPortion = (v_scope = 2)::integer
     WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
    UPDATE Tbl_Ass_DetailAsset d
       SET AccRNMoein = (p ->> 'AccRNMoein')::integer, AccRNPersona = (p ->> 'AccRNPersona')::integer,
           AccRNCompany = (p ->> 'AccRNCompany')::integer, AccRNAccountBank = (p ->> 'AccRNAccountBank')::integer,
           AccRNOther = (p ->> 'AccRNOther')::integer, AccRNCellar = (p ->> 'AccRNCellar')::integer,
           AccRNCostCenter = (p ->> 'AccRNCostCenter')::integer, AccRNProject = (p ->> 'AccRNProject')::integer,
           AccGroupFormal = (p ->> 'AccGroupFormal')::integer, AccGroupCostCenter = (p ->> 'AccGroupCostCenter')::integer,
           AccGroupProject = (p ->> 'AccGroupProject')::integer
     WHERE d.Company = v_company AND (d.DRecNo = v_asset OR (v_scope > 0 AND d.RefRecNo = v_head.RecNo));
    IF v_only THEN
        RETURN;
    END IF;

    IF v_percent < 0 OR v_percent > 100 THEN
        RAISE EXCEPTION '%', 'تخفيف درصد باید در بازه 0 تا 100 باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_cent := round(v_price * v_percent / 100, 0);
    v_total := v_price - v_discount - v_cent + v_fix + v_other;
    v_base := CASE WHEN v_is_price <> 0 THEN v_price - v_discount - v_cent ELSE 0 END
              + CASE WHEN v_is_fix <> 0 THEN v_fix ELSE 0 END + CASE WHEN v_is_other <> 0 THEN v_other ELSE 0 END;
    v_rial_tax := round(v_tax * v_base / 100, 0);
    v_rial_toll := round(v_base * v_toll / 100, 0);

    SELECT r.StyleDep INTO v_style FROM Tbl_Ass_AssetModify m
      JOIN Tbl_Ass_SpeciesAsset s ON s.Company = m.Company AND s.RecNo = m.RNGroup
      JOIN Tbl_Ass_DefineDepreciation r ON r.Company = s.Company AND r.RecNo = s.RNDep
     WHERE m.Company = v_company AND m.RefRecNo = v_asset AND m.Ranking = 1;
    IF v_style = 2 AND v_residual < 1000 OR v_style = 1 AND v_residual < 1 THEN
        RAISE EXCEPTION '%', 'ارزش اسقاط در روش خط مستقیم دست کم 1 ریال و در روش نزولی دست کم 1000 ریال است.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF v_residual >= (CASE WHEN v_scope = 2 THEN trunc(v_total / v_count) ELSE v_total END) THEN
        RAISE EXCEPTION '%', 'ارزش اسقاط باید کمتر از قیمت تمام شده باشد' USING ERRCODE = 'check_violation';
    END IF;

    RETURN QUERY
    WITH assets AS (
        SELECT d.DRecNo AS asset, row_number() OVER (ORDER BY d.DRecNo) AS n
          FROM Tbl_Ass_DetailAsset d
         WHERE d.Company = v_company AND (d.DRecNo = v_asset OR (v_scope > 0 AND d.RefRecNo = v_head.RecNo))),
    shares AS (
        SELECT a.asset,
               CASE WHEN v_scope = 2 THEN trunc(x.amount / v_count) + CASE WHEN a.n <= x.amount - trunc(x.amount / v_count) * v_count THEN 1 ELSE 0 END
                    ELSE x.amount END AS share, x.name
          FROM assets a
         CROSS JOIN (VALUES ('Price', v_price), ('RialDiscount', v_discount), ('RialCentDiscount', v_cent),
                            ('PriceFix', v_fix), ('PriceOther', v_other), ('RialTax', v_rial_tax),
                            ('RialToll', v_rial_toll)) AS x (name, amount)),
    amounts AS (
        SELECT s.asset, max(s.share) FILTER (WHERE s.name = 'Price') AS price,
               max(s.share) FILTER (WHERE s.name = 'RialDiscount') AS discount,
               max(s.share) FILTER (WHERE s.name = 'RialCentDiscount') AS cent,
               max(s.share) FILTER (WHERE s.name = 'PriceFix') AS fix,
               max(s.share) FILTER (WHERE s.name = 'PriceOther') AS other,
               max(s.share) FILTER (WHERE s.name = 'RialTax') AS tax,
               max(s.share) FILTER (WHERE s.name = 'RialToll') AS toll
          FROM shares s GROUP BY s.asset)
    UPDATE Tbl_Ass_DetailAsset d
       SET Price = a.price, RialDiscount = a.discount, CentDiscount = v_percent, RialCentDiscount = a.cent,
           PriceFix = a.fix, PriceOther = a.other, Total = a.price - a.discount - a.cent + a.fix + a.other,
           DepStock = v_dep, MaxPricePaper = v_residual, IsPrice = v_is_price, IsPriceFix = v_is_fix,
           IsPriceOther = v_is_other, Tax = v_tax, Toll = v_toll, FactorNo = p ->> 'FactorNo',
           RialTax = a.tax, RialToll = a.toll
      FROM amounts a
     WHERE d.Company = v_company AND d.DRecNo = a.asset
    RETURNING d.DRecNo, d.Total, d.DepStock, d.MaxPricePaper;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SaveAccount(jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SaveAccount(jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SaveAccount IS
    'Saves the amounts and counter accounts of an acquired asset or of all assets of its line (shared exactly to the rial), under the kind''s rights, refusing posted or held assets and disallowed residual values. Called by AssAccount::fSave (the account window and its headless callers).';
