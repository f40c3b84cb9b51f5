#include "IndependentSolve.h"

#include "gear/uDrive.h"
#include "gear/uGearData.h"
#include "gear/uJoint.h"
#include "gear/uLink.h"
#include "gear/uRack.h"
#include "gear/uSlider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool IsFrame(const TCustomLink* L) {
    return dynamic_cast<const TRack*>(L) != nullptr;
}
bool OnFrame(const TJoint* J) {
    return std::any_of(J->Links().begin(), J->Links().end(), IsFrame);
}
// The frame, and any link that two frame joints hold to it.
bool IsHeld(const TCustomLink* L) {
    return IsFrame(L) || std::count_if(L->Joints().begin(), L->Joints().end(), OnFrame) > 1;
}

// Solves A x = b in place by elimination with the largest pivot; false when A is near singular
// against its own size.
bool SolveLinear(std::vector<std::vector<double>>& A, std::vector<double>& B) {
    const std::size_t N = B.size();
    double Largest = 0;
    for (const auto& Row : A)
        for (double V : Row)
            Largest = std::max(Largest, std::abs(V));
    for (std::size_t K = 0; K < N; ++K) {
        std::size_t Best = K;
        for (std::size_t I = K + 1; I < N; ++I)
            if (std::abs(A[I][K]) > std::abs(A[Best][K]))
                Best = I;
        if (!(std::abs(A[Best][K]) > 1e-9 * Largest))
            return false;
        std::swap(A[K], A[Best]);
        std::swap(B[K], B[Best]);
        for (std::size_t I = K + 1; I < N; ++I) {
            const double F = A[I][K] / A[K][K];
            for (std::size_t C = K; C < N; ++C)
                A[I][C] -= F * A[K][C];
            B[I] -= F * B[K];
        }
    }
    for (std::size_t K = N; K-- > 0;) {
        double S = B[K];
        for (std::size_t C = K + 1; C < N; ++C)
            S -= A[K][C] * B[C];
        B[K] = S / A[K][K];
    }
    return true;
}

// The least change of the state that meets the linearised conditions J x = F, for where J is
// singular: at a branch point, a pin standing on the pivot of the arm it runs in, say, the
// conditions leave the arm's turn free for an instant, and the least change keeps it as it was,
// which is how the mechanism passes the point. False when even that has no answer.
bool SolveLeast(const std::vector<std::vector<double>>& J, std::vector<double>& F) {
    const std::size_t N = J.empty() ? 0 : J.front().size();
    std::vector<std::vector<double>> Normal(N, std::vector<double>(N, 0.0));
    std::vector<double> Right(N, 0.0);
    double Largest = 0;
    for (std::size_t R = 0; R < J.size(); ++R)
        for (std::size_t I = 0; I < N; ++I) {
            Right[I] += J[R][I] * F[R];
            for (std::size_t K = 0; K < N; ++K)
                Normal[I][K] += J[R][I] * J[R][K];
        }
    for (std::size_t I = 0; I < N; ++I)
        Largest = std::max(Largest, Normal[I][I]);
    for (std::size_t I = 0; I < N; ++I)
        Normal[I][I] += 1e-7 * Largest;
    if (!SolveLinear(Normal, Right))
        return false;
    F = std::move(Right);
    return true;
}

double Cross(TMMPoint U, TMMPoint V) {
    return U.X * V.Y - U.Y * V.X;
}
double Dot(TMMPoint U, TMMPoint V) {
    return U.X * V.X + U.Y * V.Y;
}
TMMPoint Minus(TMMPoint P, TMMPoint Q) {
    return {P.X - Q.X, P.Y - Q.Y};
}

} // namespace

TIndependentSolve::TIndependentSolve(const TGearData& Data) {
    for (const TJoint* J : Data.Joints())
        FDrawn[J] = J->Position();
    for (const TCustomLink* L : Data.Links()) {
        if (IsHeld(L)) {
            FBodyOf[L] = -1;
            continue;
        }
        TBody Body;
        for (const TJoint* J : L->Joints()) {
            Body.Centre.X += J->X() / L->Joints().Count();
            Body.Centre.Y += J->Y() / L->Joints().Count();
        }
        FBodyOf[L] = static_cast<int>(FBodies.size());
        FBodies.push_back(Body);
    }
    const auto BodyOf = [this](const TCustomLink* L) { return FBodyOf.at(L); };
    for (const TJoint* J : Data.Joints()) {
        std::vector<int> Moving;
        bool Held = false;
        for (const TCustomLink* L : J->Links()) {
            if (BodyOf(L) < 0)
                Held = true;
            else
                Moving.push_back(BodyOf(L));
        }
        FReadFrom[J] = {Held || Moving.empty() ? -1 : Moving.front(), J};
        if (J->IsVirtual()) {
            // Read from its block, which the slide conditions keep on the line.
            for (const TCustomLink* L : J->Links())
                if (dynamic_cast<const TSlider*>(L))
                    FReadFrom[J] = {BodyOf(L), J};
            continue;
        }
        if (Held)
            for (int B : Moving)
                FGrounded.push_back({B, J});
        else
            for (std::size_t I = 1; I < Moving.size(); ++I)
                FPins.push_back({{Moving[0], J}, {Moving[I], J}});
    }
    for (const TCustomLink* L : Data.Links()) {
        const auto* S = dynamic_cast<const TSlider*>(L);
        const TLink* Line = S ? S->SlideLink() : nullptr;
        if (!Line || Line->Joints().Count() < 2)
            continue;
        TBlock B{BodyOf(S), BodyOf(Line), S->Joints().Items(0), Line->Joints().Items(0),
                 Line->Joints().Items(1)};
        B.Offset = DrawnOnLine(B.Virtual, B.Line0, B.Line1).Y;
        FBlocks.push_back(B);
    }
    for (const TDrive* D : Data.Drives()) {
        TDriveLaw Law;
        Law.Drive = D;
        Law.Driven = BodyOf(D->Link1());
        Law.Holding = BodyOf(D->Link0());
        if (D->DriveType() == dtSliding) {
            const auto* S = dynamic_cast<const TSlider*>(D->Link0());
            Law.Kind = TDriveLaw::Slide;
            Law.Driven = BodyOf(S);
            Law.Holding = BodyOf(D->Link1());
            Law.Virtual = S->Joints().Items(0);
            Law.Line0 = D->Link1()->Joints().Items(0);
            Law.Line1 = D->Link1()->Joints().Items(1);
            Law.Along = DrawnOnLine(Law.Virtual, Law.Line0, Law.Line1).X;
            // A value lengthens the block's distance from the line's reference joint.
            const TMMPoint U = Minus(Law.Line1->Position(), Law.Line0->Position());
            const TMMPoint Away = Minus(Law.Virtual->Position(), D->GetJoint()->Position());
            if (Dot(Away, U) / std::hypot(U.X, U.Y) < -1e-9)
                Law.Sense = -1;
        } else if (Law.Driven < 0) {
            // Against the frame, the moving link turns by the value whichever way it is named.
            std::swap(Law.Driven, Law.Holding);
        }
        FDrives.push_back(Law);
    }
    FRows = 2 * static_cast<int>(FPins.size() + FGrounded.size() + FBlocks.size()) +
            static_cast<int>(FDrives.size());
}

TMMPoint TIndependentSolve::DrawnOnLine(const TJoint* Virtual, const TJoint* Line0,
                                        const TJoint* Line1) const {
    const TMMPoint U = Direction(TState(3 * FBodies.size(), 0.0), -1, Line0, Line1);
    const TMMPoint D = Minus(FDrawn.at(Virtual), FDrawn.at(Line0));
    return {Dot(D, U), Cross(U, D)};
}

TMMPoint TIndependentSolve::Centre(const TState& X, int Body) const {
    const TBody& B = FBodies[static_cast<std::size_t>(Body)];
    return {B.Centre.X + X[3 * static_cast<std::size_t>(Body)],
            B.Centre.Y + X[3 * static_cast<std::size_t>(Body) + 1]};
}

TMMPoint TIndependentSolve::Place(const TState& X, TOnBody P) const {
    const TMMPoint Q = FDrawn.at(P.Joint);
    if (P.Body < 0)
        return Q;
    const TBody& B = FBodies[static_cast<std::size_t>(P.Body)];
    const double* T = &X[3 * static_cast<std::size_t>(P.Body)];
    const double C = std::cos(T[2]), S = std::sin(T[2]);
    const double DX = Q.X - B.Centre.X, DY = Q.Y - B.Centre.Y;
    return {B.Centre.X + T[0] + C * DX - S * DY, B.Centre.Y + T[1] + S * DX + C * DY};
}

TMMPoint TIndependentSolve::Direction(const TState& X, int Body, const TJoint* Line0,
                                      const TJoint* Line1) const {
    const TMMPoint D = Minus(FDrawn.at(Line1), FDrawn.at(Line0));
    const double Length = std::hypot(D.X, D.Y);
    const double C = std::cos(Turn(X, Body)), S = std::sin(Turn(X, Body));
    return {(C * D.X - S * D.Y) / Length, (S * D.X + C * D.Y) / Length};
}

// The conditions at X and their derivatives by the bodies' shifts and turns.
void TIndependentSolve::Conditions(const TState& X, const std::vector<double>& Values,
                                   std::vector<double>& F, TMatrix& J) const {
    // The rows of the last call are used again: in a run under the sanitisers allocating them
    // anew at every iteration cost most of the solve.
    const std::size_t N = X.size();
    std::size_t Rows = 0;
    const auto Row = [&](double Value) -> std::vector<double>& {
        if (Rows == F.size()) {
            F.push_back(0);
            J.emplace_back(N, 0.0);
        }
        F[Rows] = Value;
        std::vector<double>& R = J[Rows++];
        std::fill(R.begin(), R.end(), 0.0);
        return R;
    };
    // Adds Sign times the derivative of one coordinate (Axis 0: x, 1: y) of a body's place.
    const auto AddPlace = [&](std::vector<double>& R, double Sign, TOnBody P, int Axis) {
        if (P.Body < 0)
            return;
        const std::size_t B = 3 * static_cast<std::size_t>(P.Body);
        const TMMPoint Arm = Minus(Place(X, P), Centre(X, P.Body));
        R[B + static_cast<std::size_t>(Axis)] += Sign;
        R[B + 2] += Sign * (Axis == 0 ? -Arm.Y : Arm.X);
    };
    const auto Meet = [&](TOnBody P, TOnBody Q) {
        const TMMPoint A = Place(X, P), B = Place(X, Q);
        for (int Axis = 0; Axis < 2; ++Axis) {
            std::vector<double>& R = Row(Axis == 0 ? A.X - B.X : A.Y - B.Y);
            AddPlace(R, 1, P, Axis);
            AddPlace(R, -1, Q, Axis);
        }
    };
    const auto AddTurn = [&](std::vector<double>& R, double Sign, int Body) {
        if (Body >= 0)
            R[3 * static_cast<std::size_t>(Body) + 2] += Sign;
    };
    for (const auto& [P, Q] : FPins)
        Meet(P, Q);
    for (const TOnBody& P : FGrounded)
        Meet(P, {-1, P.Joint});
    // The block's virtual joint seen from the line's first joint, along (Across false) or across
    // the line, less its drawn value, with its derivatives.
    const auto OnLine = [&](double Target, bool Across, int Block, int Line, const TJoint* Virtual,
                            const TJoint* Line0, const TJoint* Line1) {
        const TMMPoint U = Direction(X, Line, Line0, Line1);
        const TMMPoint DU{-U.Y, U.X}; // by the line's turn
        const TOnBody V{Block, Virtual}, O{Line, Line0};
        const TMMPoint D = Minus(Place(X, V), Place(X, O));
        // The measure is Dot(D, U) or Cross(U, D) = Dot(D, (-U.Y, U.X)).
        const TMMPoint W = Across ? TMMPoint{-U.Y, U.X} : U;
        const TMMPoint DW = Across ? TMMPoint{-DU.Y, DU.X} : DU;
        std::vector<double>& R = Row(Dot(D, W) - Target);
        AddPlace(R, W.X, V, 0);
        AddPlace(R, W.Y, V, 1);
        AddPlace(R, -W.X, O, 0);
        AddPlace(R, -W.Y, O, 1);
        AddTurn(R, Dot(D, DW), Line);
    };
    for (const TBlock& B : FBlocks) {
        OnLine(B.Offset, true, B.Block, B.Line, B.Virtual, B.Line0, B.Line1);
        std::vector<double>& R = Row(Turn(X, B.Block) - Turn(X, B.Line));
        AddTurn(R, 1, B.Block);
        AddTurn(R, -1, B.Line);
    }
    for (std::size_t I = 0; I < FDrives.size(); ++I) {
        const TDriveLaw& D = FDrives[I];
        if (D.Kind == TDriveLaw::Turn) {
            std::vector<double>& R = Row(Turn(X, D.Driven) - Turn(X, D.Holding) - Values[I]);
            AddTurn(R, 1, D.Driven);
            AddTurn(R, -1, D.Holding);
            continue;
        }
        OnLine(D.Along + D.Sense * Values[I] / 1000, false, D.Driven, D.Holding, D.Virtual, D.Line0,
               D.Line1);
    }
}

bool TIndependentSolve::Newton(TState& X, const std::vector<double>& Values, bool& Singular) const {
    std::vector<double> F;
    TMatrix J;
    double StepBefore = HUGE_VAL;
    for (int Iteration = 0; Iteration < 200; ++Iteration) {
        Conditions(X, Values, F, J);
        double Worst = 0;
        for (double V : F)
            Worst = std::max(Worst, std::abs(V));
        Singular = !SolveLinear(J, F);
        if (Singular) {
            // The elimination spoilt both; they are taken again for the least change.
            Conditions(X, Values, F, J);
            if (!SolveLeast(J, F))
                return false;
        }
        double Step = 0;
        for (std::size_t C = 0; C < X.size(); ++C) {
            X[C] -= F[C];
            Step = std::max(Step, std::abs(F[C]));
        }
        // Close to a branch point rounding keeps the steps from shrinking below a small size.
        if (Worst < 1e-11 && (Step < 1e-12 || (Step < 1e-9 && Step > StepBefore / 2)))
            return true;
        StepBefore = Step;
    }
    return false;
}

double TIndependentSolve::LargestMove(const TState& From, const TState& To) const {
    double Largest = 0;
    for (const auto& [Joint, On] : FReadFrom) {
        const TMMPoint P = Place(From, On), Q = Place(To, On);
        Largest = std::max(Largest, std::hypot(P.X - Q.X, P.Y - Q.Y));
    }
    return Largest;
}

// Steps of at most a fortieth of the way, each begun where the last one's pace leads: where
// Newton's method has to correct that guess by much, the step is shortened, since where the two
// branches of a dead centre lie close a long step could land on the other one.
std::optional<TIndependentSolve::TPlaces> TIndependentSolve::At(int Position) const {
    if (!IsSquare())
        return std::nullopt;
    std::vector<double> Values;
    for (const TDriveLaw& D : FDrives)
        Values.push_back(D.Drive->GetValue(Position));
    constexpr double LongestStep = 1.0 / 40, ShortestStep = 1e-6, FarCorrection = 0.5;
    TState X(3 * FBodies.size(), 0.0), Pace(X.size(), 0.0);
    std::vector<double> Previous(Values.size(), 0.0);
    bool SingularBefore = false;
    double Done = 0, Step = LongestStep;
    while (Done < 1) {
        const double Next = std::min(1.0, Done + Step);
        std::vector<double> Partial;
        for (double V : Values)
            Partial.push_back(V * Next);
        TState Guess = X;
        for (std::size_t C = 0; C < X.size(); ++C)
            Guess[C] += Pace[C] * (Next - Done);
        TState Tried = Guess;
        bool Singular = false;
        if (!Newton(Tried, Partial, Singular) || LargestMove(Guess, Tried) > FarCorrection) {
            Step /= 4;
            if (Step < ShortestStep)
                return std::nullopt;
            continue;
        }
        // A branch point is passed in one step; a loose or locked part leaves the conditions
        // singular all along the way.
        if (Singular && SingularBefore && Partial != Previous)
            return std::nullopt;
        SingularBefore = Singular;
        Previous = std::move(Partial);
        for (std::size_t C = 0; C < X.size(); ++C)
            Pace[C] = (Tried[C] - X[C]) / (Next - Done);
        X = std::move(Tried);
        Done = Next;
        Step = std::min(LongestStep, 2 * Step);
    }
    TPlaces Places;
    for (const auto& [Joint, From] : FReadFrom)
        Places[Joint] = Place(X, From);
    return Places;
}
