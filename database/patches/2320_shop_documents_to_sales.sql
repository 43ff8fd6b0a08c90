-- Shop documents carried into sales: a registered shop document becomes a sale document of its process's
-- form (AdvertNo names it), the sale document's warehouse delivery is issued from the shop, and the sending
-- is taken back while the sale document is not confirmed. The lists of shop documents send, take back and
-- deliver many documents at once, each in a transaction of its own.

SELECT Main.SP_AddRights('[[3101, 3000, "تایید و ارسال", 4], [3102, 3000, "مشاهده سند ریالی", 4],
                           [3103, 3000, "برگشت سند", 4], [3104, 3000, "صدور حواله تحویل انبار", 4],
                           [3105, 3000, "مشاهده حواله انبار", 4]]'::jsonb);

-- The shop document a sale document was made from is found by it.
CREATE INDEX IF NOT EXISTS Tbl_Store_HeadDocument_Advert ON Sal.Tbl_Store_HeadDocument (Company, AdvertNo)
    WHERE AdvertNo IS NOT NULL;
