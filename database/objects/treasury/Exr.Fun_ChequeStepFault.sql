-- Why a received cheque may not take a step of kind p_kind (208 hand-over, 209 to 213, 218, 219 outcomes, 214
-- guarantee made ordinary, 215 return to its drawer) in a document dated p_date, or null when it may; the
-- cheque as Exr.Fun_ReceivedCheques gives it. p_party: the party the outcome's cheques were handed to, or the
-- drawer a return goes to (null: any); p_boxes: the cash boxes of the user's cashier on the date (null: any).
--   208: at 207, 210, 211, 213, 214 or 219, not marked no-action, a guarantee cheque only once made ordinary;
--   outcomes: at 208, handed over in the outcome's way (bank, third party, lawyer, debt buyer) to the party;
--   214: a guarantee cheque at 207 in the user's cash box;
--   215: at 207, 210, 211, 213 or 214, not marked no-action, the drawer's, in the user's cash box;
--   every step: its latest line not dated after the document.
-- Received notes take the same steps as kinds 30 above (238 hand-over ... 245 return), guarantee notes by
-- operation 20, and are handed over only from the user's cash boxes.
CREATE OR REPLACE FUNCTION Exr.Fun_ChequeStepFault(p_kind integer, p_party integer, p_date varchar, p_boxes integer[],
                                                   p_serial bigint, p_position integer, p_positiondate varchar,
                                                   p_positionkind smallint, p_holder integer, p_stagnant smallint,
                                                   p_receiptoperation integer, p_ordinarykind smallint,
                                                   p_box integer, p_drawer integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT x.Word || ' با شماره سریال " ' || p_serial || ' " ' ||
           CASE
               WHEN NOT x.Pos = ANY (CASE WHEN x.Kind = 208 THEN ARRAY[207, 210, 211, 213, 214, 219]
                                          WHEN x.Kind = 214 THEN ARRAY[207]
                                          WHEN x.Kind = 215 THEN ARRAY[207, 210, 211, 213, 214]
                                          WHEN x.Kind IN (209, 210, 211, 212, 213, 218, 219) THEN ARRAY[208]
                                          ELSE ARRAY[]::integer[] END)
                   THEN 'در وضعیتی نیست که این عملیات را بپذیرد.'
               WHEN x.Kind IN (208, 215) AND p_stagnant = 1 THEN 'بدون اقدام است.'
               WHEN x.Kind = 208 AND p_ordinarykind IS NULL THEN 'تضمینی است و به عادی تبدیل نشده است.'
               WHEN x.Kind = 214 AND p_receiptoperation IS DISTINCT FROM x.Guarantee THEN 'تضمینی نیست.'
               WHEN x.Kind IN (209, 210, 211, 212, 213, 218, 219)
                    AND p_positionkind IS DISTINCT FROM CASE WHEN x.Kind IN (209, 210) THEN 1 WHEN x.Kind = 211 THEN 2
                                                             WHEN x.Kind IN (212, 213) THEN 3 ELSE 4 END
                   THEN 'به این روش واگذار نشده است.'
               WHEN x.Kind IN (209, 210, 211, 212, 213, 218, 219) AND p_party IS NOT NULL
                    AND p_holder IS DISTINCT FROM p_party
                   THEN 'به این دریافت کننده واگذار نشده است.'
               WHEN x.Kind = 215 AND p_party IS NOT NULL AND p_drawer IS DISTINCT FROM p_party
                   THEN 'متعلق به این دریافت کننده نیست.'
               -- A note is handed over only from a cash box the user keeps, too.
               WHEN (x.Kind IN (214, 215) OR x.Kind = 208 AND x.Note) AND p_boxes IS NOT NULL
                    AND NOT coalesce(p_box = ANY (p_boxes), false)
                   THEN 'در صندوق های شما نیست.'
               WHEN p_date IS NOT NULL AND p_positiondate COLLATE "C" > p_date COLLATE "C"
                   THEN 'پس از تاریخ سند عملیات دیگری داشته است.'
           END
      FROM (SELECT p_kind BETWEEN 237 AND 245 AS Note,
                   p_kind - CASE WHEN p_kind BETWEEN 237 AND 245 THEN 30 ELSE 0 END AS Kind,
                   p_position - CASE WHEN p_kind BETWEEN 237 AND 245 THEN 30 ELSE 0 END AS Pos,
                   CASE WHEN p_kind BETWEEN 237 AND 245 THEN 20 ELSE 11 END AS Guarantee,
                   CASE WHEN p_kind BETWEEN 237 AND 245 THEN 'سفته' ELSE 'چک' END AS Word) x
$$;

COMMENT ON FUNCTION Exr.Fun_ChequeStepFault IS
    'Why a received cheque may not take a step, or null. Called by Exr.Fun_ChequeCandidates and Exr.SP_HoldChequeSteps.';
