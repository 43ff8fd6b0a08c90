-- Approves a draft (right 771): its master row, information values, amounts and exemption months become
-- the person's decree of the same number, the approval row names the session's user; the draft stays, as
-- issued. A draft already issued is refused.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ApproveFiat(p_company integer, p_person varchar, p_fiat integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 771);
    PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_person FOR UPDATE;
    PERFORM 1 FROM Tbl_Fee_TempFiatMaster
     WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پیش نویس حکم مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_FiatMaster
                WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat) THEN
        RAISE EXCEPTION 'پیرو این پیش نویس حکم صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO Tbl_Fee_FiatMaster SELECT * FROM Tbl_Fee_TempFiatMaster
     WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat;
    INSERT INTO Tbl_Fee_FiatDetail SELECT * FROM Tbl_Fee_TempFiatDetail
     WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat;
    INSERT INTO Tbl_Fee_FiatItems SELECT * FROM Tbl_Fee_TempFiatItems
     WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = p_fiat;
    INSERT INTO Tbl_Fee_FiatDetail_Exemtion (Company, Draft, FiatCode, PersonelCode, Year_Month, Price)
    SELECT Company, 0, FiatCode, PersonelCode, Year_Month, Price FROM Tbl_Fee_FiatDetail_Exemtion
     WHERE Company = p_company AND Draft = 1 AND PersonelCode = p_person AND FiatCode = p_fiat;
    INSERT INTO Tbl_Fee_IssuantFiat (Company, IssuantID, FiatCode, PersonelCode)
    VALUES (p_company, coalesce(Main.Fun_SessionUserID(p_company), 0), p_fiat, p_person)
    ON CONFLICT (Company, PersonelCode, FiatCode) DO UPDATE SET IssuantID = EXCLUDED.IssuantID,
        IssuedAt = localtimestamp;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ApproveFiat(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ApproveFiat(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ApproveFiat IS
    'Issues a draft as the decree of the same number under right 771. Called by the draft approval of the decree list.';
