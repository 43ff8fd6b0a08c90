-- What refuses a pricing run (p_take_back false) or a take-back over ticked warehouse and item pairs
-- (p_cellars and p_objects side by side) with a date: the first refusal's message, '' when there is none.
-- Both: the user's pricing (or take-back) flag on every warehouse (Clr.Fun_PricingCellarRefusal); no pair
-- held by a live posting run (Clr.Fun_PostingHeld). Pricing: the previous year's documents of the pairs all
-- priced (their opening rows, when the year has any), every item with a method, and in actual pricing no
-- row priced by hand still without its price (the message is then the title of the launcher's list of them,
-- "اسناد فاقد قيمت گذاري", which lists Clr.Fun_PricingUnpriced), no standard item's production or
-- later-kind row without its standard price, no row up to the date in an automatically priced document
-- still unconfirmed. Take-back: no automatically priced row of the next year valued, and none from the date
-- posted to the ledger. In a replicated database (Clr.Fun_DocumentCheckSum), pricing also waits for the
-- ticked items' documents up to the date to reach the other servers. Rows are the header warehouse's.
-- Right 1271/1272 or 1311/1312.
-- p_year is the start of the fiscal year the launcher lists: a date after that year's end is refused, since
-- the run would value the next year's documents while the list shows this year's. p_products: the launcher
-- of product receipts, which asks neither about the previous nor the next year, lists no rows priced by hand
-- and asks for no standard price, but refuses a take-back over issues from the date already valued, so that
-- taking a receipt back never takes the item's priced issues with it (with a station chosen the take-back
-- concerns that station's receipts alone, Clr.SP_ObjectProductPrice_Rollback, which holds the same rule).
DROP FUNCTION IF EXISTS Clr.Fun_PricingChecks(integer[], integer[], varchar, boolean, boolean, integer);
DROP FUNCTION IF EXISTS Clr.Fun_PricingChecks(integer[], integer[], varchar, boolean, boolean, integer, varchar);
DROP FUNCTION IF EXISTS Clr.Fun_PricingChecks(integer[], integer[], varchar, boolean, boolean, integer, varchar,
                                              boolean, integer);
CREATE OR REPLACE FUNCTION Clr.Fun_PricingChecks(p_cellars integer[], p_objects integer[], p_date varchar,
                                                 p_actual boolean, p_take_back boolean,
                                                 p_company integer DEFAULT NULL, p_year varchar DEFAULT NULL,
                                                 p_products boolean DEFAULT false)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_msg text;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_take_back THEN CASE WHEN p_actual THEN 1272 ELSE 1312 END
                                     ELSE CASE WHEN p_actual THEN 1271 ELSE 1311 END END);
    IF p_year IS NOT NULL
       AND p_date COLLATE "C" > (Clr.Fun_PricingYear(v_actor.Company, p_year)).EndFiscalYear COLLATE "C" THEN
        RETURN 'تاریخ اجرا بعد از پایان سال مالی است.';
    END IF;
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    v_msg := Clr.Fun_PricingCellarRefusal(p_cellars, CASE WHEN p_take_back THEN 'Del_Pricing' ELSE 'Pricing' END);
    IF v_msg IS NOT NULL THEN
        RETURN v_msg;
    END IF;
    SELECT Clr.Fun_PostingHeld(v_actor.Company, t.RNObject, t.RNCellar) INTO v_msg
      FROM unnest(p_cellars, p_objects) AS t(RNCellar, RNObject)
     WHERE Clr.Fun_PostingHeld(v_actor.Company, t.RNObject, t.RNCellar) IS NOT NULL LIMIT 1;
    IF v_msg IS NOT NULL THEN
        RETURN v_msg;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_PricingPairs (RNCellar integer, RNObject integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingPairs');
    TRUNCATE Tmp_Clr_PricingPairs;
    INSERT INTO Tmp_Clr_PricingPairs SELECT * FROM unnest(p_cellars, p_objects);
    -- The rows of the pairs, with what the messages name.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_PricingRows ON COMMIT DROP AS
    SELECT d.DIndexDocument AS Kind, d.DIndexState AS State, h.DocumentDate, h.DocumentNo, h.AutoPrice, h.IndexBase,
           o.CodeObject, o.NameObject, o.StylePrice, k.NameKind, c.NameCellar, h.DayNo, d.DRecNo,
           h.IndexDocument AS HeadKind, o.Standard, d.RNDCostCenter
      FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.DIndexDocument
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
     WHERE false;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingRows');
    TRUNCATE Tmp_Clr_PricingRows;
    INSERT INTO Tmp_Clr_PricingRows
    SELECT d.DIndexDocument, d.DIndexState, h.DocumentDate, h.DocumentNo, h.AutoPrice, h.IndexBase,
           o.CodeObject, o.NameObject, o.StylePrice, k.NameKind, c.NameCellar, h.DayNo, d.DRecNo, h.IndexDocument,
           o.Standard, d.RNDCostCenter
      FROM Tmp_Clr_PricingPairs t
      JOIN Tbl_Clr_DetailDocument d ON d.Company = v_actor.Company AND d.RNObject = t.RNObject
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.RNCellar = t.RNCellar
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.DIndexDocument
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
     WHERE d.DIndexDocument < 1161;

    IF NOT p_take_back THEN
        IF NOT p_products AND EXISTS (SELECT 1 FROM Tmp_Clr_PricingRows r
                    WHERE CASE WHEN EXISTS (SELECT 1 FROM Tmp_Clr_PricingRows f
                                             WHERE f.Kind = 1001 AND f.IndexBase = 1000
                                               AND f.DocumentDate COLLATE "C" >= v_year.StartFiscalYear COLLATE "C")
                               THEN r.Kind = 1001 AND r.IndexBase = 1000
                                    AND r.DocumentDate COLLATE "C" >= v_year.StartFiscalYear COLLATE "C"
                               ELSE r.DocumentDate COLLATE "C" < v_year.StartFiscalYear COLLATE "C" END
                      AND r.State < 3) THEN
            RETURN 'تمامی اسناد سال قبل قیمت گذاری نشده است.';
        END IF;
        -- In a replicated database, the ticked items' documents of the year up to the date, in any
        -- warehouse, must all have reached the other servers as they are.
        IF EXISTS (SELECT 1 FROM Main.Fun_ServerKeyRange(v_actor.Company, 'dbo'))
           AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                         JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                        WHERE d.Company = v_actor.Company AND d.RNObject = ANY (p_objects)
                          AND d.DIndexDocument < 1161
                          AND h.DocumentDate COLLATE "C" >= v_year.StartFiscalYear COLLATE "C"
                          AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
                          AND Clr.Fun_DocumentCheckSum(h.RecNo, v_actor.Company) = 1) THEN
            RETURN 'اسناد قبل از تاریخ قیمت گذاری بطور کامل انتشار نیافته اند';
        END IF;
        SELECT format('روش قیمت گذاری کالای "%s" "%s" مشخص نشده است.', o.CodeObject, o.NameObject) INTO v_msg
          FROM Tmp_Clr_PricingPairs t JOIN Tbl_Clr_DefineObject o ON o.Company = v_actor.Company AND o.RecNo = t.RNObject
         WHERE coalesce(o.StylePrice, 0) = 0 ORDER BY o.CodeObject LIMIT 1;
        IF v_msg IS NOT NULL THEN
            RETURN v_msg;
        END IF;
        IF p_actual AND NOT p_products AND EXISTS (SELECT 1 FROM Clr.Fun_PricingUnpriced(p_cellars, p_objects, p_date, p_company)) THEN
            RETURN 'اسناد فاقد قيمت گذاري';
        END IF;
        IF p_actual AND NOT p_products THEN
            SELECT format('کالای "%s" "%s" در سند "%s" شماره "%s" انبار "%s" قیمت گذاری استاندارد نشده است.',
                          r.CodeObject, r.NameObject, coalesce(r.NameKind, ''), r.DocumentNo,
                          coalesce(r.NameCellar, '')) INTO v_msg
              FROM Tmp_Clr_PricingRows r
             WHERE r.DocumentDate COLLATE "C" <= p_date COLLATE "C" AND r.State = 2 AND r.Standard = 1
               AND (r.HeadKind IN (1004, 1005) OR r.HeadKind >= 1081) AND (r.Kind IN (1004, 1005) OR r.Kind >= 1081)
               AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p
                                WHERE p.Company = v_actor.Company AND p.RefRecNo = r.DRecNo AND p.IndexKind = 1)
             ORDER BY r.CodeObject, r.DocumentDate COLLATE "C", r.DayNo LIMIT 1;
            IF v_msg IS NOT NULL THEN
                RETURN v_msg;
            END IF;
        END IF;
        IF p_actual THEN
            SELECT format('کالای "%s" "%s" در سند "%s" شماره "%s" انبار "%s" تایید نشده است.', r.CodeObject,
                          r.NameObject, coalesce(r.NameKind, ''), r.DocumentNo, coalesce(r.NameCellar, '')) INTO v_msg
              FROM Tmp_Clr_PricingRows r
             WHERE r.DocumentDate COLLATE "C" <= p_date COLLATE "C" AND r.AutoPrice = 1 AND r.State < 2
             ORDER BY r.CodeObject, r.DocumentDate COLLATE "C", r.DayNo LIMIT 1;
        END IF;
        RETURN coalesce(v_msg, '');
    END IF;

    IF p_products THEN
        SELECT format('برای کالای "%s" "%s" در سند "%s" شماره "%s" انبار "%s" سند حسابداری صادر شده یا خروجی '
                      'ها قیمت دارند است.', r.CodeObject, r.NameObject, coalesce(r.NameKind, ''), r.DocumentNo,
                      coalesce(r.NameCellar, '')) INTO v_msg
          FROM Tmp_Clr_PricingRows r
         WHERE r.DocumentDate COLLATE "C" >= p_date COLLATE "C" AND r.AutoPrice = 1
           AND r.Kind BETWEEN 1081 AND 1159 AND r.State >= 3
         ORDER BY r.CodeObject, r.DocumentDate COLLATE "C", r.DayNo LIMIT 1;
        IF v_msg IS NOT NULL THEN
            RETURN v_msg;
        END IF;
    ELSIF EXISTS (SELECT 1 FROM Tmp_Clr_PricingRows r
                WHERE r.DocumentDate COLLATE "C" > v_year.EndFiscalYear COLLATE "C" AND r.AutoPrice = 1
                  AND r.State >= 3) THEN
        RETURN 'تعدادی از اسناد سال بعد ریالی شده است.';
    END IF;
    SELECT format('برای کالای "%s" "%s" در سند "%s" شماره "%s" انبار "%s" سند حسابداری صادر شده است.',
                  r.CodeObject, r.NameObject, coalesce(r.NameKind, ''), r.DocumentNo, coalesce(r.NameCellar, ''))
      INTO v_msg
      FROM Tmp_Clr_PricingRows r
     WHERE r.DocumentDate COLLATE "C" >= p_date COLLATE "C" AND r.AutoPrice = 1 AND r.State > 3
     ORDER BY r.CodeObject, r.DocumentDate COLLATE "C", r.DayNo LIMIT 1;
    RETURN coalesce(v_msg, '');
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingChecks(integer[], integer[], varchar, boolean, boolean, integer, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingChecks(integer[], integer[], varchar, boolean, boolean, integer, varchar, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingChecks IS
    'What refuses a pricing run or a take-back over ticked warehouses and items. Called by TForm_Clr_ConfirmPriceCellar.';
