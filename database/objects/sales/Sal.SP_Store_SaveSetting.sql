-- Writes the shop settings of the session's company under right 3175: the columns p_values names (by
-- column name, any case) take its values, the others keep theirs; a company without a row gets one first.
-- What the row names is checked by Sal.Trg_Store_Setting_Rules. p_version: the version of the settings
-- ('sal.shopsetting', named by the company) the window read with them, 0 where it read none; settings
-- stored or changed since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_Store_SaveSetting(integer, jsonb);
CREATE OR REPLACE FUNCTION Sal.SP_Store_SaveSetting(p_company integer, p_values jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_values jsonb;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3175);
    SELECT coalesce(jsonb_object_agg(lower(e.key), e.value), '{}') INTO v_values
      FROM jsonb_each(coalesce(p_values, '{}')) e
     WHERE lower(e.key) <> 'company';
    -- One writer of the settings at a time, so that a first save is not written over either.
    PERFORM pg_advisory_xact_lock(v_company, hashtext('Sal.Tbl_Store_Setting'));
    IF EXISTS (SELECT 1 FROM Sal.Tbl_Store_Setting s WHERE s.Company = v_company) THEN
        PERFORM Main.SP_CheckRecordVersion('sal.shopsetting', v_company, ARRAY[v_company::text], p_version);
    ELSE
        INSERT INTO Sal.Tbl_Store_Setting (Company) VALUES (v_company);
    END IF;
    UPDATE Sal.Tbl_Store_Setting s
       SET (AutoSendDocumentToSaleIndex, AutoCalcTollAnTaxIndex, Barcode_Total_Len, Barcode_Start_Len,
            Barcode_Standard_Len, Barcode_Integer_Weight_Len, Barcode_Decimal_Weight_Len, Barcode_Control_Len,
            UseWireLessBarcodeReader, CursorIndexOnNewDocument, InsertRecordBarcode, AutoSendDocumentToCellar,
            AutoSendInformationToExr, ShowCellarInRows, FilterObjectsAfterChangeCellar, RecNoBelongTax,
            RecNoBelongToll, PrintDraftDocument, CustomItem1_Index, CustomItem2_Index, CustomItem3_Index,
            CustomItem1_Caption, CustomItem2_Caption, CustomItem3_Caption, CustomItem1_DefaultValue,
            CustomItem2_DefaultValue, CustomItem3_DefaultValue)
         = (SELECT r.AutoSendDocumentToSaleIndex, r.AutoCalcTollAnTaxIndex, r.Barcode_Total_Len, r.Barcode_Start_Len,
                   r.Barcode_Standard_Len, r.Barcode_Integer_Weight_Len, r.Barcode_Decimal_Weight_Len,
                   r.Barcode_Control_Len, r.UseWireLessBarcodeReader, r.CursorIndexOnNewDocument,
                   r.InsertRecordBarcode, r.AutoSendDocumentToCellar, r.AutoSendInformationToExr, r.ShowCellarInRows,
                   r.FilterObjectsAfterChangeCellar, r.RecNoBelongTax, r.RecNoBelongToll, r.PrintDraftDocument,
                   r.CustomItem1_Index, r.CustomItem2_Index, r.CustomItem3_Index, r.CustomItem1_Caption,
                   r.CustomItem2_Caption, r.CustomItem3_Caption, r.CustomItem1_DefaultValue,
                   r.CustomItem2_DefaultValue, r.CustomItem3_DefaultValue
              FROM jsonb_populate_record(s, v_values) r)
     WHERE s.Company = v_company;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SaveSetting(integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_Store_SaveSetting(integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_Store_SaveSetting IS
    'Writes the named columns of the shop settings of the session''s company, making its row first (right 3175). Called by the shop settings window (TfmCustomerFind).';
