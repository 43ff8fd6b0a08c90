-- The rules of an opening given guarantee letter (kind 220, Exr.SP_SaveOpening), in the order the user is told
-- them: the receiver a person or a company, the bank account one the user may use opened by the receipt date
-- (a typed code of another is refused too), the letter's number new among the company's given letters, its
-- agreement and expiry dates, its amount and rate (1 in the base currency), the blocked percentage 0 to 100
-- and the blocked amount, worked out from the percentage when one is given. Fills the header and the line.
CREATE OR REPLACE FUNCTION Exr.Fun_OpeningPaidWarranty(p_company integer, p_user integer, p_row jsonb,
                                                       INOUT h Tbl_Exr_HeadDocument, INOUT l Tbl_Exr_DetailDocument)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
    v_valuta integer;
    v_base integer := dbo.Fun_Acc_BaseValuta(p_company);
BEGIN
    SELECT * INTO r FROM jsonb_to_record(p_row) AS x(rnaccountbank integer, rnpersona integer, rncompany integer,
        aggreementnumber varchar, agreementdate varchar, expirationdate varchar, num numeric, ratevaluta numeric,
        blockedprecent numeric, blockedvalue numeric, des varchar);
    IF NOT Exr.Fun_PartyValid(p_company, r.rnpersona, r.rncompany) THEN
        RAISE EXCEPTION 'دريــافت کــنـنـده نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeformal';
    END IF;
    SELECT coalesce(b.RNValuta, v_base) INTO v_valuta
      FROM View_Acc_ListFormal f JOIN Tbl_Acc_DefineAccountBank b ON b.Company = f.Company AND b.RecNo = f.RecNo
     WHERE f.Company = p_company AND f.RecNo = r.rnaccountbank AND f.StateFormal = 7 AND f.Active = 1
       AND (btrim(coalesce(b.DateOpen, ''), ' /') = '' OR b.DateOpen <= h.DocumentDate)
       AND (p_user = 0 OR dbo.Fun_Acc_AccountBankReadable(p_company, f.RecNo));
    IF NOT FOUND THEN
        RAISE EXCEPTION 'حسـاب بــانـکـي نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'codeaccount';
    END IF;
    l := Exr.Fun_OpeningWarrantyLine(p_company, h, p_row, v_valuta, l);
    IF r.blockedprecent < 0 OR r.blockedprecent > 100 THEN
        RAISE EXCEPTION 'درصد بلوکه نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'blockedprecent';
    END IF;
    l.BlockedPrecent := coalesce(r.blockedprecent, 0);
    -- With a percentage the blocked amount is the rial amount's share, in whole rials.
    l.PriceBlock := CASE WHEN r.blockedprecent IS NOT NULL
                         THEN round(round(l.Num * l.RateValuta) * r.blockedprecent / 100)
                         ELSE round(coalesce(r.blockedvalue, 0)) END;
    IF l.PriceBlock < 0 THEN
        RAISE EXCEPTION 'مبلغ بلوکه نامعتبر مي باشد.' USING ERRCODE = 'TF001', DETAIL = 'blockedvalue';
    END IF;
    h.RNAccountBank := r.rnaccountbank;
    h.RNPersona := r.rnpersona;
    h.RNCompany := r.rncompany;
    h.IndexKind := 0;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OpeningPaidWarranty(integer, integer, jsonb, Tbl_Exr_HeadDocument,
                                                   Tbl_Exr_DetailDocument) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OpeningPaidWarranty IS
    'Checks and fills an opening given guarantee letter. Called by Exr.SP_SaveOpening (Exr.Tbl_OpeningKinds).';
